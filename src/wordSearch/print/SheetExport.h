// The board in play printed from the game: its sheet and answer page written through the
// platform's save dialog, and the message that tells the player where the file went.
#pragma once

#include <string>

#include "platform/runtime/Device.h"
#include "wordSearch/print/PrintSheet.h"

namespace wordSearch {

/// How long the message about a written (or unwritten) sheet shows, in seconds.
constexpr double SHEET_MESSAGE_SECONDS = 6;

/// Writes `board`'s sheet and answer page as a PDF through the running platform's save-file
/// dialog, suggesting "word-search-CODE.pdf" (the code's letters and digits only).
platform::SaveOutcome saveBoardSheet(const PrintedBoard& board);

/// "Saved NAME" and "in FOLDER" on a second line (the home folder shown as "~", a long folder
/// cut from the left), or "Could not save NAME:" and the reason; empty for a cancelled dialog.
std::string sheetSavedText(const platform::SaveOutcome& saved, const std::string& suggestedName);

/// The file name suggested for `board`.
std::string sheetFileName(const PrintedBoard& board);

}  // namespace wordSearch
