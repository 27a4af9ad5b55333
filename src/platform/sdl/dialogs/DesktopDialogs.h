// The file dialogs of a Linux desktop: its portal where one runs, else zenity, else kdialog.
// With none of them a save goes into the documents folder, and an open answers that there is
// no dialog (the game then asks for a path itself).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Device.h"
#include "platform/sdl/dialogs/FileChooser.h"

namespace platform::dialogs {

class DesktopDialogs {
public:
    /// The portal, zenity and kdialog, in that order.
    DesktopDialogs();
    /// The given ways, in order.
    explicit DesktopDialogs(std::vector<std::unique_ptr<FileChooser>> choosers);

    /// The first way that can be used now, or null.
    FileChooser* chooser();
    /// Asks where to save `contents` (starting in the documents folder, with the file name of
    /// `suggestedName`) and writes it there. Without a dialog: into the documents folder, under
    /// that name or, when a file has it, the first free "NAME-2.EXT", "NAME-3.EXT"...
    SaveOutcome save(const std::string& suggestedName, const std::string& contents, const std::string& parentWindow,
                     const WhileWaiting& waiting);
    /// Asks for a text file and reads it as openChosenFile does; NoDialog without a way to ask.
    OpenOutcome open(const std::string& title, const std::string& parentWindow, const WhileWaiting& waiting);

    /// The file in `folder` that a save without a dialog writes: `name`, or the first free
    /// numbered variant of it.
    static std::filesystem::path freeFileIn(const std::filesystem::path& folder, const std::string& name);

private:
    std::vector<std::unique_ptr<FileChooser>> mChoosers;
};

}  // namespace platform::dialogs
