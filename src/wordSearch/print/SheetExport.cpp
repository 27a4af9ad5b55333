// Printing the board in play through the save dialog, and the words about where it went.
#include "wordSearch/print/SheetExport.h"

#include "base/UserFiles.h"
#include "platform/runtime/Runtime.h"

namespace wordSearch {

namespace {

/// The longest folder a message shows whole (two lines of the fade message hold the rest).
constexpr size_t MESSAGE_FOLDER_CHARS = 32;

/// `folder` as a message shows it, cut from the left at a slash when it is long.
std::string folderText(const std::filesystem::path& folder) {
    std::string text = base::pathForMessage(folder);
    if (text.size() <= MESSAGE_FOLDER_CHARS) return text;
    const size_t cut = text.find('/', text.size() - MESSAGE_FOLDER_CHARS);
    return "\xE2\x80\xA6" + text.substr(cut == std::string::npos ? text.size() - MESSAGE_FOLDER_CHARS : cut);
}

}  // namespace

std::string sheetFileName(const PrintedBoard& board) { return PrintSheet::safeFileName("word-search-" + board.code); }

platform::SaveOutcome saveBoardSheet(const PrintedBoard& board) {
    auto& runtime = platform::Runtime::current();
    const std::string pdf = PrintSheet(runtime.library(), platform::PaperSize::a4()).pdf({board}, true);
    if (pdf.empty()) return {platform::SaveOutcome::Status::Failed, {}, "the sheet could not be drawn"};
    return runtime.application().saveFileDialog(sheetFileName(board), pdf);
}

std::string sheetSavedText(const platform::SaveOutcome& saved, const std::string& suggestedName) {
    using Status = platform::SaveOutcome::Status;
    if (saved.status == Status::Cancelled) return "";
    if (saved.status == Status::Failed) {
        const std::string name = saved.file.filename().empty() ? suggestedName : saved.file.filename().string();
        return "Could not save " + name + ":\n" + saved.error;
    }
    return "Saved " + saved.file.filename().string() + "\nin " + folderText(saved.file.parent_path());
}

}  // namespace wordSearch
