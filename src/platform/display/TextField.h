// Text fields: a box of text laid out by the renderer, dynamic or input.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"

namespace platform {

struct TextFormat {
    std::string font = "Lato";  ///< family name of a shipped font ("Lato", "Comfortaa")
    double size = 18;           ///< design-space units
    int weight = 400;           ///< 400 regular, 700 bold, 900 black
    uint32_t color = 0x1F2933;
    enum class Align { Left, Center, Right } align = Align::Left;
    /// Vertical placement of the text inside the box (extension over Flash's top-only).
    enum class VAlign { Top, Middle, Bottom } valign = VAlign::Top;
    double letterSpacing = 0;
    double leading = 0;  ///< extra space between lines
    bool operator==(const TextFormat&) const = default;
};

class TextField : public DisplayObject {
public:
    enum class Type { Dynamic, Input };

    const char* kind() const override { return "TextField"; }

    const std::string& text() const { return mText; }
    void setText(std::string t);
    void appendText(const std::string& t);
    const TextFormat& format() const { return mFormat; }
    void setFormat(const TextFormat& f);
    uint32_t textColor() const { return mFormat.color; }
    void setTextColor(uint32_t c);

    /// The text box in local units; text is clipped to it.
    double boxWidth() const { return mBoxW; }
    double boxHeight() const { return mBoxH; }
    void setBoxSize(double w, double h);
    bool wordWrap() const { return mWordWrap; }
    void setWordWrap(bool v);
    bool multiline() const { return mMultiline; }
    void setMultiline(bool v);
    Type type() const { return mType; }
    void setType(Type t) { mType = t; }
    int maxChars() const { return mMaxChars; }
    void setMaxChars(int n) { mMaxChars = n; }

    /// Size of the laid-out text, in local units. The renderer lays it out: these two are
    /// defined in render/DisplayDrawing.cpp.
    double textWidth() const;
    double textHeight() const;

    /// Input fields: typed text and editing keys (Backspace). Called by the stage's focus.
    void handleTextInput(const std::string& utf8);
    void handleKey(const std::string& key);
    /// Clipboard text, as typed text without its control characters.
    void paste(const std::string& utf8);

protected:
    Rectangle contentBounds() const override { return {0, 0, mBoxW, mBoxH}; }
    bool hitTestContent(Point p) const override { return contentBounds().contains(p.x, p.y); }

private:
    std::string mText;
    TextFormat mFormat;
    double mBoxW = 100, mBoxH = 24;
    bool mWordWrap = false;
    bool mMultiline = false;
    Type mType = Type::Dynamic;
    int mMaxChars = 0;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace platform
