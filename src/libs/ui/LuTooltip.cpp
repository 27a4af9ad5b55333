// Tooltip: a dialog that animates while shown.
#include "libs/ui/LuTooltip.h"

namespace lu {

LuTooltip::LuTooltip(std::shared_ptr<platform::MovieClip> clip, platform::SoundManager* soundHandler)
    : LuDialog(std::move(clip), soundHandler) {}

void LuTooltip::show(bool visible) {
    LuDialog::show(visible);
    if (!mClip) return;
    if (visible) {
        mClip->play();
    } else {
        // The base has already taken the clip off the display.
        mClip->stop();
    }
}

}  // namespace lu
