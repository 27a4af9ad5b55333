// The stand-in application root until the game's own: the placeholder scene with a live button.
#include <string>

#include "apps/main/ApplicationRoot.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/display/TextField.h"
#include "platform/events/Event.h"
#include "platform/runtime/Runtime.h"

namespace app {

namespace {

constexpr const char* SCENE_TEMPLATE = "PlaceholderScene";
constexpr const char* BUTTON_NAME = "btn_demo";
constexpr const char* COUNTER_NAME = "textField_footer";

/// Shows "PlaceholderScene" and drives its button: the pressed face while held, the up face on
/// release or when the pointer leaves; each click shows the count in the footer text.
class PlaceholderScene : public platform::EventDispatcher {
public:
    explicit PlaceholderScene(platform::Runtime& runtime)
        : mScene(runtime.library().require(SCENE_TEMPLATE)) {
        mButton = std::dynamic_pointer_cast<platform::MovieClip>(platform::requireByPath(*mScene, BUTTON_NAME));
        if (!mButton) throw std::runtime_error(std::string(SCENE_TEMPLATE) + "/" + BUTTON_NAME + " is not a clip");
        // A counter the template lacks leaves the counting out; the button still works.
        mCounter = std::dynamic_pointer_cast<platform::TextField>(platform::findByPath(*mScene, COUNTER_NAME));
        mButton->gotoAndStop("up");
        mButton->setMouseChildren(false);
        mButton->setButtonMode(true);
        using platform::MouseEvent;
        mButton->addEventListener(MouseEvent::MOUSE_DOWN, platform::Listener(this, &PlaceholderScene::onPress));
        mButton->addEventListener(MouseEvent::MOUSE_UP, platform::Listener(this, &PlaceholderScene::onRelease));
        mButton->addEventListener(MouseEvent::ROLL_OUT, platform::Listener(this, &PlaceholderScene::onRelease));
        mButton->addEventListener(MouseEvent::CLICK, platform::Listener(this, &PlaceholderScene::onClick));
        runtime.stage().addChild(mScene);
    }

    ~PlaceholderScene() override {
        if (auto* parent = mScene->parent()) parent->removeChild(mScene.get());
    }

private:
    void onPress(platform::Event&) { mButton->gotoAndStop("down"); }
    void onRelease(platform::Event&) { mButton->gotoAndStop("up"); }
    void onClick(platform::Event&) {
        ++mClicks;
        if (mCounter) mCounter->setText("Clicks: " + std::to_string(mClicks));
    }

    platform::MovieClipPtr mScene;
    platform::MovieClipPtr mButton;
    platform::TextFieldPtr mCounter;
    int mClicks = 0;
};

}  // namespace

std::shared_ptr<void> createApplicationRoot(platform::Runtime& runtime, platform::ScriptRunner* /*runner*/) {
    return std::make_shared<PlaceholderScene>(runtime);
}

}  // namespace app
