// EndGamePopupController: the win sound, the counter, the word reveal and the speed lines.
#include "wordSearch/screens/EndGamePopupController.h"

#include <charconv>

#include "libs/utils/ClipUtil.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Audio.h"
#include "wordSearch/model/persistence/WordsState.h"

namespace wordSearch {

// Drives the won-game popup from a snapshot taken when it opens. show(true) copies the new words,
// starts the counter, fills the texts and listens for frame ticks; onRevealFrame() then appends
// one word per delay until the copy runs out and stopReveal() removes the listener. Hiding,
// reopening and cleanup all go through stopReveal() too, so one reveal at most is under way. The
// board code is kept apart from its text field, which also carries messages.
EndGamePopupController::EndGamePopupController(std::shared_ptr<platform::MovieClip> clip, GameState& settings,
                                               WordsState& wordsHistory, platform::SoundManager* soundManager,
                                               const GameSpeeds& speeds)
    : lu::LuDialog(std::move(clip), soundManager), mSettings(settings), mWordsHistory(wordsHistory),
      mSpeeds(&speeds) {
    // Read before any reveal can switch the field to bottom alignment, so show() can put the
    // original placement back.
    if (auto words = field(WORDS)) mWordsVAlign = words->format().valign;
    mKeys.setKey(lu::KeyScope::COPY, [this] { copyBoardCode(); });
}

EndGamePopupController::~EndGamePopupController() = default;

std::shared_ptr<platform::TextField> EndGamePopupController::field(const char* name) const {
    return lu::ClipUtil::getTextField(mClip.get(), name);
}

void EndGamePopupController::setVAlign(platform::TextField& words, platform::TextFormat::VAlign valign) {
    platform::TextFormat format = words.format();
    format.valign = valign;
    words.setFormat(format);
}

std::string EndGamePopupController::speedText(double secondsPerWord) {
    // std::to_chars without a format gives the shortest text that reads back as the same number.
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, secondsPerWord);
    std::string text = error == std::errc() ? std::string(buffer, end) : std::to_string(secondsPerWord);
    const auto point = text.find('.');
    // A number in exponent form has no digits to cut after a point that precedes the exponent.
    if (point == std::string::npos || text.find('e') != std::string::npos) return text;
    // Keeps the point and up to two digits: 4.789 has its point at index 1, so four characters
    // remain, "4.78". For 1.5 the minimum is the full length and the text stays whole.
    return text.substr(0, std::min(text.size(), point + 3));
}

void EndGamePopupController::setBoardCode(const std::string& text, const std::string& noCodeText) {
    mBoardCode = text;
    mNoCodeText = noCodeText;
    if (auto field = lu::ClipUtil::getTextField(getClip().get(), "textField_boardCode")) field->setText(text);
}

void EndGamePopupController::copyBoardCode() {
    if (!platform::Runtime::exists()) return;
    auto field = lu::ClipUtil::getTextField(getClip().get(), "textField_boardCode");
    if (mBoardCode.empty()) {
        if (field) field->setText(mNoCodeText);
        return;
    }
    // Copies the stored code, not the field's text, so pressing the key again neither copies the
    // suffix nor adds it twice.
    platform::Runtime::current().device().setClipboardText(mBoardCode);
    if (field) field->setText(mBoardCode + CODE_COPIED_SUFFIX);
}

void EndGamePopupController::show(bool flag) {
    lu::LuDialog::show(flag);
    // Runs for hiding and showing alike, so a reopened popup does not continue the previous word
    // list.
    stopReveal();
    if (!flag || !mClip) return;

    if (mSoundHandler) mSoundHandler->playSound("win");
    // The reveal spans many frames, so it works on this copy and its size, which stay fixed if the
    // history changes meanwhile.
    mNewWords = mWordsHistory.getDuplicateArrayOfNewlyFoundWords();
    mNumberOfNewWordsUncovered = static_cast<int32_t>(mNewWords.size());
    mClip->stop();
    if (mNumberOfNewWordsUncoveredCounter) mNumberOfNewWordsUncoveredCounter->cleanup();
    mNumberOfNewWordsUncoveredCounter = std::make_unique<lu::LuAnimatedCounter>(field(NEW_WORDS_COUNT));
    bringToTop();
    mNumberOfNewWordsUncoveredCounter->start(0, mNumberOfNewWordsUncovered);

    mCurrentlyDisplayedNewWordIndex = 0;
    mFrameDelay = FRAME_DELAY;
    if (auto words = field(WORDS)) {
        words->setText("");
        // An earlier reveal may have left the field aligned to the bottom.
        setVAlign(*words, mWordsVAlign);
    }
    if (auto total = field(TOTAL_WORDS))
        total->setText(std::to_string(mWordsHistory.getNumberOfFoundWords() + mNumberOfNewWordsUncovered) + " TOTAL");
    listenToEvent(*mClip, platform::Event::ENTER_FRAME, platform::Listener(this, &EndGamePopupController::onRevealFrame));

    if (auto bottom = field(SPEEDS)) {
        bottom->setText("THIS GAME: " + speedText(mSpeeds->getCurrentGameSpeed()) + " SECONDS PER WORD\n" +
                        "PREVIOUS AVERAGE: " + speedText(mSpeeds->getPreviousSpeed()) + " SECONDS PER WORD\n" +
                        "NEW AVERAGE: " + speedText(mSpeeds->getNewSpeed()) + " SECONDS PER WORD");
    }
}

bool EndGamePopupController::isRevealing() const {
    // The listener registration itself is the state, so no separate flag can drift from it. The
    // const_cast only builds the listener to look up. The result stays true for one more delay
    // after the last word, until the tick that finds none left.
    return mClip && isListeningToObject(mClip.get(), platform::Event::ENTER_FRAME,
                                        platform::Listener(const_cast<EndGamePopupController*>(this),
                                                           &EndGamePopupController::onRevealFrame));
}

void EndGamePopupController::onRevealFrame(platform::Event&) {
    // With a delay of 5, four ticks return here and the fifth goes on. Three new words thus appear
    // on ticks 5, 10 and 15, and tick 20 ends the reveal; with no new words, tick 5 ends it.
    if (--mFrameDelay > 0) return;
    mFrameDelay = FRAME_DELAY;
    if (mCurrentlyDisplayedNewWordIndex < mNumberOfNewWordsUncovered) {
        if (mSoundHandler) mSoundHandler->playSound("bing");
        if (auto words = field(WORDS)) {
            words->setText(words->text() + "   " + mNewWords[static_cast<std::size_t>(mCurrentlyDisplayedNewWordIndex)]);
            // Words that outgrow the box keep the newest in sight: the oldest go first.
            if (words->textHeight() > words->boxHeight() - TEXT_GUTTERS)
                setVAlign(*words, platform::TextFormat::VAlign::Bottom);
        }
        ++mCurrentlyDisplayedNewWordIndex;
    } else {
        stopReveal();
    }
}

void EndGamePopupController::stopReveal() {
    if (mClip)
        unlistenToEvent(*mClip, platform::Event::ENTER_FRAME,
                        platform::Listener(this, &EndGamePopupController::onRevealFrame));
}

void EndGamePopupController::onCloseButtonClicked(lu::GameEvent&) {
    // Hiding comes first, so listeners to the event find the reveal already stopped.
    show(false);
    lu::GameEvent closed(END_GAME_POPUP_CLOSED);
    dispatchEvent(closed);
}

void EndGamePopupController::cleanup() {
    // show(true) reads the speeds through this pointer, so the popup is not to be opened after
    // cleanup.
    mSpeeds = nullptr;
    // Needs the clip to remove its listener, hence before the base class cleanup.
    stopReveal();
    if (mNumberOfNewWordsUncoveredCounter) mNumberOfNewWordsUncoveredCounter->cleanup();
    mNumberOfNewWordsUncoveredCounter.reset();
    lu::LuDialog::cleanup();
}

}  // namespace wordSearch
