// QuestionDialog: a question over the screen with up to three answers, each running its action.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "libs/events/ControlledEventDispatcher.h"
#include "libs/events/GameEvent.h"
#include "libs/ui/KeyScope.h"
#include "libs/ui/LuButton.h"
#include "platform/display/MovieClip.h"

namespace lu {

/// Wraps a clip of the `QuestionDialog` template: `textField_title`, `textField_message` and the
/// buttons `btn_answer1` (the main answer, on the right) to `btn_answer3`. An answer hides the
/// dialog, then runs its action. From the keyboard, Escape gives the answer marked as the way
/// back and Return the one marked as safe; the first Tab lands on the main answer.
class QuestionDialog : public ControlledEventDispatcher {
public:
    static constexpr int MAX_ANSWERS = 3;

    /// One answer: its button's label and what it does.
    struct Answer {
        std::string label;
        std::function<void()> action;
    };

    /// Wraps `clip` (null: inert, and every question is answered by its way back at once).
    QuestionDialog(std::shared_ptr<platform::MovieClip> clip, platform::SoundManager* soundHandler);
    ~QuestionDialog() override;

    /// Shows the question on top of `container`: answers[0] on the main button, then the others;
    /// `safe` and `back` are indices into `answers`.
    void ask(platform::DisplayObjectContainer& container, const std::string& title, const std::string& message,
             std::vector<Answer> answers, int safe, int back);
    /// Takes the dialog off the display without an answer.
    void hide();
    bool isShown() const;
    /// The clip (null when absent or cleaned up).
    const std::shared_ptr<platform::MovieClip>& getClip() const { return mClip; }
    /// The button of answers[index] (null outside the answers asked).
    LuButton* answerButton(int index) const;
    void cleanup() override;

private:
    void onButtonClicked(GameEvent& event);
    void answer(int index);
    void setText(const char* field, const std::string& text);

    std::shared_ptr<platform::MovieClip> mClip;
    std::array<std::unique_ptr<LuButton>, MAX_ANSWERS> mButtons;
    std::vector<Answer> mAnswers;
    int mSafe = 0;
    int mBack = 0;
    KeyScope mKeys;
};

}  // namespace lu
