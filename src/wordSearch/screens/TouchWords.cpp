// TouchWords: the mouse's words and a finger's, and a screen's texts put into the latter.
#include "wordSearch/screens/TouchWords.h"

#include <cctype>
#include <string_view>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"
#include "wordSearch/Globals.h"

namespace wordSearch {

namespace {

struct WordPair {
    std::string_view mouse;
    std::string_view touch;
};
// Matching is exact, so each word is listed in both of its cases; "CLICK" is left alone.
constexpr WordPair WORDS[] = {{"click", "tap"}, {"Click", "Tap"}, {"scroll", "swipe"}, {"Scroll", "Swipe"}};

// isalpha is undefined for negative values, which a plain char can hold for bytes outside ASCII.
bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string touchWording(const std::string& text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (!isLetter(text[i])) {
            out += text[i++];
            continue;
        }
        size_t end = i;
        while (end < text.size() && isLetter(text[end])) ++end;
        // The whole run of letters is compared, so "Click here" becomes "Tap here" while "clicked"
        // stays.
        const std::string_view word(text.data() + i, end - i);
        std::string_view replaced = word;
        for (const WordPair& pair : WORDS)
            if (word == pair.mouse) replaced = pair.touch;
        out += replaced;
        i = end;
    }
    return out;
}

void useTouchWords(platform::DisplayObject& root) {
    // Tested at every level of the recursion, though the first call already decides it.
    if (!Globals::isMobile()) return;
    if (auto* field = dynamic_cast<platform::TextField*>(&root)) {
        const std::string worded = touchWording(field->text());
        // Sets the text only when a word changed, leaving other fields untouched.
        if (worded != field->text()) field->setText(worded);
        return;
    }
    // Walks the tree depth first; an object that is neither field nor container is passed over.
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&root))
        for (const auto& child : container->children()) useTouchWords(*child);
}

}  // namespace wordSearch
