// Text field state and the editing of input fields; measuring is the renderer's job.
#include "platform/display/TextField.h"

#include "platform/render/Renderer.h"

namespace platform {

namespace {
size_t codePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Drops the last UTF-8 character (its lead byte and continuation bytes).
void popCodePoint(std::string& s) {
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}
}  // namespace

void TextField::setText(std::string t) {
    if (t == mText) return;
    mText = std::move(t);
    invalidate();
}

void TextField::appendText(const std::string& t) {
    if (t.empty()) return;
    mText += t;
    invalidate();
}

void TextField::setFormat(const TextFormat& f) {
    if (f == mFormat) return;
    mFormat = f;
    invalidate();
}

void TextField::setTextColor(uint32_t c) {
    if (c == mFormat.color) return;
    mFormat.color = c;
    invalidate();
}

void TextField::setBoxSize(double w, double h) {
    if (w == mBoxW && h == mBoxH) return;
    invalidate();  // before: the old box is redrawn too
    mBoxW = w;
    mBoxH = h;
}

void TextField::setWordWrap(bool v) {
    if (v == mWordWrap) return;
    mWordWrap = v;
    invalidate();
}

void TextField::setMultiline(bool v) {
    if (v == mMultiline) return;
    mMultiline = v;
    invalidate();
}

double TextField::textWidth() const { return Renderer::measureText(*this).x; }
double TextField::textHeight() const { return Renderer::measureText(*this).y; }

void TextField::handleTextInput(const std::string& utf8) {
    if (mType != Type::Input) return;
    std::string add;
    for (char c : utf8) {
        if (c == '\n' || c == '\r') {
            if (mMultiline) add += '\n';
        } else {
            add += c;
        }
    }
    if (mMaxChars > 0) {
        // Keep whole characters only, up to the limit.
        size_t room = codePoints(mText) < size_t(mMaxChars) ? size_t(mMaxChars) - codePoints(mText) : 0;
        while (codePoints(add) > room) popCodePoint(add);
    }
    appendText(add);
}

void TextField::paste(const std::string& utf8) {
    // Copied text may carry tabs and other control characters; line breaks are the typing's rule.
    std::string kept;
    for (char c : utf8)
        if (c == '\n' || c == '\r' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)) kept += c;
    handleTextInput(kept);
}

void TextField::handleKey(const std::string& key) {
    if (mType != Type::Input) return;
    if (key == "Backspace") {
        if (mText.empty()) return;
        popCodePoint(mText);
        invalidate();
    } else if ((key == "Return" || key == "Keypad Enter") && mMultiline) {
        handleTextInput("\n");
    }
}

}  // namespace platform
