// BoardScreenController: the board's code on the clipboard (Ctrl+C), and the board printed.
#include "libs/ui/LuPopupFadeMessage.h"
#include "platform/runtime/Runtime.h"
#include "wordSearch/print/PrintSheet.h"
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
    PrintedBoard printed{mGameAreaController->getDealtBoard(), mGameAreaController->getBoardCode()};
    const std::string pdf =
        PrintSheet(platform::Runtime::current().library(), platform::PaperSize::a4()).pdf({printed}, true);
    if (pdf.empty()) return false;
    // The name is made only of the code's letters and digits, and the dialog keeps only a name.
    const std::string name = PrintSheet::safeFileName("word-search-" + printed.code);
    return platform::Runtime::current().application().saveFileDialog(name, pdf);
}

}  // namespace wordSearch
