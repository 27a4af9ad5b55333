// AdControllerSprite: the inert base of the banner providers.
#include "libs/utils/AdControllerSprite.h"

namespace lu {

AdControllerSprite::AdControllerSprite(platform::Stage& stage, const std::string& /*identifier*/) : mStage(stage) {
    setName("AdControllerSprite");
}

AdControllerSprite::~AdControllerSprite() = default;

}  // namespace lu
