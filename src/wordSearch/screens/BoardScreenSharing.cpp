// BoardScreenController: the board's code on the clipboard (Ctrl+C), and the board printed.
#include "libs/ui/LuPopupFadeMessage.h"
#include "platform/runtime/Runtime.h"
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
    const PrintedBoard printed{mGameAreaController->getDealtBoard(), mGameAreaController->getBoardCode()};
    const platform::SaveOutcome saved = saveBoardSheet(printed);
    // The player learns where the file went (without a dialog they never chose the place), or why
    // it was not written.
    const std::string text = sheetSavedText(saved, sheetFileName(printed));
    if (!text.empty()) mPopupFadeMessage->showMessageAndFadeOut(text, SHEET_MESSAGE_SECONDS);
    return static_cast<bool>(saved);
}

}  // namespace wordSearch
