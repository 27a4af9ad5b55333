// BoardScreenController: the board's code on the clipboard (Ctrl+C), its theme's title, and the
// board printed.
#include "libs/ui/LuPopupFadeMessage.h"
#include "platform/runtime/Runtime.h"
#include "wordSearch/model/codes/BoardDealer.h"
#include "wordSearch/model/themes/ThemeLibrary.h"
#include "wordSearch/print/SheetExport.h"
#include "wordSearch/puzzle/GameAreaController.h"
#include "wordSearch/screens/BoardScreenController.h"

namespace wordSearch {

std::string BoardScreenController::boardCodeText() const {
    const std::string code = mGameAreaController ? mGameAreaController->getBoardCode() : "";
    return code.empty() ? "" : BOARD_CODE_LABEL + code;
}

std::string BoardScreenController::noCodeText() const {
    if (!mGameAreaController || !boardCodeText().empty()) return "";
    return mGameAreaController->isDealtAroundFoundWords() ? NO_CODE_AROUND_FOUND_WORDS_TEXT : NO_CODE_TEXT;
}

std::string BoardScreenController::boardThemeTitle() const {
    // The code names the theme, so a board continued from a slot shows it too.
    const auto& fields = mGameAreaController ? mGameAreaController->getBoardCodeFields() : std::nullopt;
    const Theme* theme = fields && mDealer ? mDealer->themes().ofBoard(*fields) : nullptr;
    return theme ? theme->title : "";
}

std::string BoardScreenController::boardTitleText() const {
    const std::string theme = boardThemeTitle();
    return theme.empty() ? "" : themedTitle(BOARD_TITLE_HEADING, theme);
}

void BoardScreenController::copyBoardCode() {
    if (!mGameAreaController || !platform::Runtime::exists()) return;
    const std::string text = boardCodeText();
    if (text.empty()) {
        mPopupFadeMessage->showMessageAndFadeOut(noCodeText(), NO_CODE_MESSAGE_SECONDS);
        return;
    }
    platform::Runtime::current().device().setClipboardText(text);
    mPopupFadeMessage->showMessageAndFadeOut(CODE_COPIED_TEXT, CODE_COPIED_MESSAGE_SECONDS);
}

bool BoardScreenController::printBoard() {
    if (!mGameAreaController || !mGameAreaController->isReady()) return false;
    const PrintedBoard printed{mGameAreaController->getDealtBoard(), mGameAreaController->getBoardCode(),
                               boardThemeTitle()};
    const platform::SaveOutcome saved = saveBoardSheet(printed);
    // The player learns where the file went (without a dialog they never chose the place), or why
    // it was not written.
    const std::string text = sheetSavedText(saved, sheetFileName(printed));
    if (!text.empty()) mPopupFadeMessage->showMessageAndFadeOut(text, SHEET_MESSAGE_SECONDS);
    return static_cast<bool>(saved);
}

}  // namespace wordSearch
