// LuTooltip: a dialog whose clip plays its own animation while it is shown.
#pragma once

#include "libs/ui/LuDialog.h"

namespace lu {

class LuTooltip : public LuDialog {
public:
    /// As LuDialog: stopped clip, home parent, close button.
    LuTooltip(std::shared_ptr<platform::MovieClip> clip, platform::SoundManager* soundHandler);

    /// Shown: the animation plays on from its current frame. Hidden: stopped and off the display.
    void show(bool visible) override;
};

}  // namespace lu
