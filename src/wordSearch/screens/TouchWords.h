// TouchWords: the hints of the templates say "click" and "scroll", as a mouse does; on a touch
// screen they say "tap" and "swipe".
#pragma once

#include <string>

namespace platform {
class DisplayObject;
}

namespace wordSearch {

/// `text` with the mouse's words changed for a finger's: whole words only, in the case written.
std::string touchWording(const std::string& text);
/// On phones and tablets, puts every text field under `root` into touch wording; elsewhere
/// leaves them as the templates wrote them.
void useTouchWords(platform::DisplayObject& root);

}  // namespace wordSearch
