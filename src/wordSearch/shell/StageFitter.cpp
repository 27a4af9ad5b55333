// StageFitter: fits the design space to the device at the stage's resize notices and keeps the screen landscape.
#include "wordSearch/shell/StageFitter.h"

#include <string>

#include "platform/display/Stage.h"
#include "platform/runtime/Runtime.h"
#include "wordSearch/Globals.h"
#include "wordSearch/StageLayout.h"

namespace wordSearch {

using platform::Event;
using platform::Listener;

namespace {

/// Orientations a quarter turn from the device's default: the two landscape sides.
bool isAllowedOrientation(const std::string& orientation) {
    return orientation == "rotatedLeft" || orientation == "rotatedRight";
}

}  // namespace

StageFitter::StageFitter(platform::DisplayObject& root) : mRoot(root) {
    auto& stage = platform::Runtime::current().stage();
    // On a phone the root scales itself; on a desktop the platform fits the design space.
    if (Globals::isMobile()) {
        stage.setScaleMode(platform::ScaleMode::NoScale);
        stage.setAlign("TL");
    }
    stage.addEventListener(Event::RESIZE, Listener(this, &StageFitter::onStageResize));
    stage.addEventListener(platform::StageOrientationEvent::ORIENTATION_CHANGING,
                           Listener(this, &StageFitter::onOrientationChanging));
    if (!Globals::isAndroid()) stage.setAutoOrients(true);
}

StageFitter::~StageFitter() {
    if (!platform::Runtime::exists()) return;
    auto& stage = platform::Runtime::current().stage();
    stage.removeEventListener(Event::RESIZE, Listener(this, &StageFitter::onStageResize));
    stage.removeEventListener(platform::StageOrientationEvent::ORIENTATION_CHANGING,
                              Listener(this, &StageFitter::onOrientationChanging));
}

void StageFitter::onStageResize(Event&) {
    // A phone lays itself out once, at the first announcement of the stage's size.
    if (Globals::isMobile())
        platform::Runtime::current().stage().removeEventListener(Event::RESIZE,
                                                                 Listener(this, &StageFitter::onStageResize));
    fit();
}

void StageFitter::fit() {
    try {
        auto& rt = platform::Runtime::current();
        auto& stage = rt.stage();
        StageFacts facts;
        facts.stageWidth = stage.stageWidth();
        facts.stageHeight = stage.stageHeight();
        facts.mobile = Globals::isMobile();
        facts.windows = Globals::isWindowsOS();
        facts.lite = Globals::IS_LITE_VERSION;
        facts.screenResolution = rt.application().screenResolution();
        facts.windowSize = rt.application().windowSize();
        Globals::IS_IOS = Globals::isIOS();
        Globals::IS_ANDROID = Globals::isAndroid();

        StageLayout layout = computeStageLayout(facts);
        if (layout.root) {
            mRoot.setScaleX(layout.root->scale);
            mRoot.setScaleY(layout.root->scale);
            mRoot.setX(layout.root->x);
            mRoot.setY(layout.root->y);
        }
        Globals::TOP_Y = layout.bounds.topY;
        Globals::BOTTOM_Y = layout.bounds.bottomY;
        Globals::LEFT_X = layout.bounds.leftX;
        if (layout.bounds.rightX) Globals::RIGHT_X = *layout.bounds.rightX;
        Globals::SCALING_FACTOR = layout.bounds.scalingFactor;
    } catch (...) {
        // A device fact the platform cannot give: the bounds keep their previous values.
    }
}

void StageFitter::onOrientationChanging(Event& event) {
    auto* orientation = dynamic_cast<platform::StageOrientationEvent*>(&event);
    if (orientation && !isAllowedOrientation(orientation->afterOrientation)) event.preventDefault();
}

}  // namespace wordSearch
