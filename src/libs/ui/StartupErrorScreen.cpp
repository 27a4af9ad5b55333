// StartupErrorScreen: a dark page with the title, the failure and a Quit button.
#include "libs/ui/StartupErrorScreen.h"

#include "platform/display/Graphics.h"
#include "platform/display/TextField.h"
#include "platform/events/Event.h"
#include "platform/runtime/Runtime.h"

namespace lu {

namespace {

// Builds a fixed error page from filled shapes and text fields, all of it in the constructor.
// makeText() gives the title, the message and the button label one common style, and the finished
// tree hangs under a single sprite that the caller puts on the display. A click on the button goes
// to onQuitClicked(), which ends the application. The object has to stay alive for as long as Quit
// should work, since its destructor removes that listener.
constexpr double WIDTH = 1067;
constexpr double HEIGHT = 720;
constexpr uint32_t BACKGROUND = 0x1F2933;
constexpr uint32_t TEXT = 0xF5F7FA;
constexpr uint32_t BUTTON = 0xE4572E;
// The text column is centred on the page: (1067 - 800) / 2 = 133.5, taken as 134, so it runs from
// 134 to 934.
constexpr double TEXT_X = 134, TEXT_WIDTH = 800;
constexpr double BUTTON_WIDTH = 200, BUTTON_HEIGHT = 56;

// Text is centred both ways inside its box, so `y` and `height` set a band for it rather than the
// position of its first line.
std::shared_ptr<platform::TextField> makeText(const std::string& text, double size, int weight, double y,
                                              double height) {
    auto field = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.size = size;
    format.weight = weight;
    format.color = TEXT;
    format.align = platform::TextFormat::Align::Center;
    format.valign = platform::TextFormat::VAlign::Middle;
    field->setFormat(format);
    field->setWordWrap(true);
    field->setMultiline(true);
    field->setMouseEnabled(false);
    field->setBoxSize(TEXT_WIDTH, height);
    field->setX(TEXT_X);
    field->setY(y);
    field->setText(text);
    return field;
}

}  // namespace

std::string StartupErrorScreen::message(const std::string& file, const std::string& reason) {
    return file + ": " + reason;
}

StartupErrorScreen::StartupErrorScreen(const std::string& file, const std::string& reason)
    : mText(message(file, reason)), mClip(std::make_shared<platform::Sprite>()),
      mQuitButton(std::make_shared<platform::Sprite>()) {
    mClip->setName(CLIP_NAME);
    auto& page = mClip->graphics();
    page.beginFill(BACKGROUND);
    page.drawRect(0, 0, WIDTH, HEIGHT);
    page.endFill();
    // The rows don't overlap: the title takes 180 to 240, the message 270 to 450 and the button
    // 500 to 556. A taller box for one means moving those below it.
    mClip->addChild(makeText(TITLE, 34, 700, 180, 60));
    auto messageField = makeText(mText, 22, 400, 270, 180);
    messageField->setName(MESSAGE_FIELD);
    mClip->addChild(messageField);

    mQuitButton->setName(QUIT_BUTTON);
    auto& face = mQuitButton->graphics();
    face.beginFill(BUTTON);
    face.drawRoundRect(0, 0, BUTTON_WIDTH, BUTTON_HEIGHT, 16);
    face.endFill();
    auto label = makeText("Quit", 22, 700, 0, BUTTON_HEIGHT);
    // makeText() lays out for the page, 800 wide at x = 134. Inside the button, coordinates start
    // at its own corner, so the width and x are set again.
    label->setBoxSize(BUTTON_WIDTH, BUTTON_HEIGHT);
    label->setX(0);
    mQuitButton->addChild(label);
    mQuitButton->setButtonMode(true);
    // With its children out of mouse handling, the button is the target of a click wherever on its
    // face it lands.
    mQuitButton->setMouseChildren(false);
    mQuitButton->setX((WIDTH - BUTTON_WIDTH) / 2);
    mQuitButton->setY(500);
    mQuitButton->addEventListener(platform::MouseEvent::CLICK,
                                  platform::Listener(this, &StartupErrorScreen::onQuitClicked));
    mClip->addChild(mQuitButton);
}

StartupErrorScreen::~StartupErrorScreen() {
    // The sprites are shared and may outlive this object through getClip(), so the listener
    // holding `this` must not stay on the button.
    mQuitButton->removeEventListener(platform::MouseEvent::CLICK,
                                     platform::Listener(this, &StartupErrorScreen::onQuitClicked));
}

void StartupErrorScreen::onQuitClicked(platform::MouseEvent&) {
    // Without a running runtime there is no application to end, and the click does nothing.
    if (platform::Runtime::exists()) platform::Runtime::current().application().exit(EXIT_STATUS);
}

}  // namespace lu
