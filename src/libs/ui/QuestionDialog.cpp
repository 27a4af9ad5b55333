// QuestionDialog: labels set per question, one action per answer, Escape and Return.
#include "libs/ui/QuestionDialog.h"

#include "libs/utils/ClipUtil.h"
#include "platform/display/TextField.h"

namespace lu {

// Asks one question at a time on a reused clip and routes a button click, Escape or Return into
// answer(). ask() stores the answers, fills in the texts and puts the clip on the container.
// answer() then empties mAnswers, takes the clip off and runs the chosen action. An empty mAnswers
// therefore means no question is open, and answer() ignores whatever arrives in that state.
QuestionDialog::QuestionDialog(std::shared_ptr<platform::MovieClip> clip, platform::SoundManager* soundHandler)
    : mClip(std::move(clip)) {
    // Clip names count from 1 and the array from 0, so i = 0 binds btn_answer1.
    for (int i = 0; i < MAX_ANSWERS; ++i) {
        const std::string name = "btn_answer" + std::to_string(i + 1);
        mButtons[static_cast<size_t>(i)] = std::make_unique<LuButton>(ClipUtil::getClip(mClip.get(), name), soundHandler);
        listenToEvent(*mButtons[static_cast<size_t>(i)], LuButton::EVENT_BUTTON_CLICKED,
                      platform::Listener(this, &QuestionDialog::onButtonClicked));
    }
    mKeys.setRoot(mClip);
    // The lambdas read mBack and mSafe at the key press, so one registration here serves the
    // indices of every later ask().
    mKeys.setBack([this] { answer(mBack); });
    mKeys.setPrimary([this] { answer(mSafe); });
    if (mClip) mClip->setVisible(false);
}

QuestionDialog::~QuestionDialog() = default;

void QuestionDialog::ask(platform::DisplayObjectContainer& container, const std::string& title,
                         const std::string& message, std::vector<Answer> answers, int safe, int back) {
    mAnswers = std::move(answers);
    // Answers beyond the buttons are dropped: with four given, the last is lost, and a safe or
    // back index of 3 then matches nothing.
    if (mAnswers.size() > MAX_ANSWERS) mAnswers.resize(MAX_ANSWERS);
    mSafe = safe;
    mBack = back;
    if (!mClip) {
        // With nothing to show, the way back runs before ask() returns; an index outside the
        // answers runs nothing.
        answer(mBack);
        return;
    }
    setText("textField_title", title);
    setText("textField_message", message);
    for (int i = 0; i < MAX_ANSWERS; ++i) {
        LuButton& button = *mButtons[static_cast<size_t>(i)];
        const bool used = i < static_cast<int>(mAnswers.size());
        button.setVisible(used);
        if (!used) continue;
        if (auto label = ClipUtil::getTextField(button.getClip().get(), "textField_label"))
            label->setText(mAnswers[static_cast<size_t>(i)].label);
    }
    // The first Tab lands on the main answer; Return without a ring gives the safe one.
    mKeys.setFirst({mButtons[0]->getClip()});
    container.addChild(mClip);
    mClip->setVisible(true);
}

void QuestionDialog::hide() {
    if (!mClip) return;
    mClip->setVisible(false);
    ClipUtil::removeFromParent(mClip.get());
}

bool QuestionDialog::isShown() const { return mClip && mClip->visible() && mClip->parent(); }

LuButton* QuestionDialog::answerButton(int index) const {
    if (index < 0 || index >= static_cast<int>(mAnswers.size())) return nullptr;
    return mButtons[static_cast<size_t>(index)].get();
}

void QuestionDialog::onButtonClicked(GameEvent& event) {
    const auto* params = event.getParameters();
    // The size is read again on each pass because answer() empties mAnswers, which ends the loop
    // unless the action asked a new question.
    for (int i = 0; i < static_cast<int>(mAnswers.size()); ++i)
        if (params && params->button == mButtons[static_cast<size_t>(i)].get()) answer(i);
}

void QuestionDialog::answer(int index) {
    // This also stops a second click or key press, since the list is empty after the first answer.
    if (index < 0 || index >= static_cast<int>(mAnswers.size())) return;
    // Taken first: the action may ask the next question.
    std::function<void()> action = std::move(mAnswers[static_cast<size_t>(index)].action);
    // Clearing after the action would wipe the answers of a question asked from inside it, and
    // hiding after it would take that question off the display.
    mAnswers.clear();
    hide();
    if (action) action();
}

void QuestionDialog::setText(const char* field, const std::string& text) {
    if (auto textField = ClipUtil::getTextField(mClip.get(), field)) textField->setText(text);
}

void QuestionDialog::cleanup() {
    hide();
    mAnswers.clear();
    for (auto& button : mButtons) {
        unlistenToObject(button.get());
        button->cleanup();
    }
    ControlledEventDispatcher::cleanup();
    mClip.reset();
}

}  // namespace lu
