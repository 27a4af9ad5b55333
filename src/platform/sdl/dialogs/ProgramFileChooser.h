// The file dialogs of zenity and kdialog: a program run with an argument vector that prints the
// chosen path.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/dialogs/FileChooser.h"

namespace platform::dialogs {

class ProgramFileChooser final : public FileChooser {
public:
    /// The arguments that ask the program for `request` (the first is the program's name).
    using Arguments = std::function<std::vector<std::string>(const FileRequest& request)>;

    /// GNOME's zenity: --file-selection, with --save and an overwrite question for saving.
    static std::unique_ptr<ProgramFileChooser> zenity();
    /// KDE's kdialog: --getopenfilename / --getsavefilename.
    static std::unique_ptr<ProgramFileChooser> kdialog();

    ProgramFileChooser(std::string program, Arguments arguments);
    std::string name() const override { return mProgram; }
    /// The program is installed (on PATH).
    bool available() override;
    /// Exit code 0 with a path: chosen; 1: cancelled; anything else, or a path that is not
    /// absolute: failed.
    FileChoice choose(const FileRequest& request, const WhileWaiting& waiting) override;

private:
    std::string mProgram;
    Arguments mArguments;
};

}  // namespace platform::dialogs
