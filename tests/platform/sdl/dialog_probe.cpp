// Asks for one file through the SDL back end's dialogs and prints the answer on one line, for
// the portal test: `dialog_probe available`, `dialog_probe open TITLE FOLDER`, `dialog_probe save
// NAME FOLDER` (the portal alone), `dialog_probe device-open TITLE`, `dialog_probe device-save
// NAME TEXT` (the whole order, with the files read and written).
// Prints "available"/"unavailable", "chosen PATH", "cancelled", "failed WHY", "opened NAME BYTES",
// "saved PATH", "nodialog", and then "waits N": how often the wait handed control back.
#include <cstdio>
#include <string>

#include "platform/sdl/dialogs/DesktopDialogs.h"
#include "platform/sdl/dialogs/PortalFileChooser.h"

namespace {

using platform::dialogs::FileChoice;
using platform::dialogs::FileRequest;

int usage() {
    std::fprintf(stderr, "usage: dialog_probe available | open TITLE FOLDER | save NAME FOLDER | "
                         "device-open TITLE | device-save NAME TEXT\n");
    return 2;
}

void print(const FileChoice& choice) {
    if (choice.status == FileChoice::Status::Chosen) std::printf("chosen %s\n", choice.file.c_str());
    else if (choice.status == FileChoice::Status::Cancelled) std::printf("cancelled\n");
    else std::printf("failed %s\n", choice.error.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    int waits = 0;
    const platform::dialogs::WhileWaiting waiting = [&waits] { ++waits; };
    platform::dialogs::PortalFileChooser portal;
    if (command == "available" && argc == 2) {
        std::printf(portal.available() ? "available\n" : "unavailable\n");
        return 0;
    }
    if ((command == "open" || command == "save") && argc == 4) {
        FileRequest request;
        request.mode = command == "save" ? FileRequest::Mode::Save : FileRequest::Mode::Open;
        request.title = command == "save" ? "Save " + std::string(argv[2]) : argv[2];
        if (command == "save") request.suggestedName = argv[2];
        else request.filters = {{"Text files", {"*.txt"}}, {"All files", {"*"}}};
        request.folder = argv[3];
        print(portal.choose(request, waiting));
    } else if (command == "device-open" && argc == 3) {
        platform::dialogs::DesktopDialogs dialogs;
        const platform::OpenOutcome opened = dialogs.open(argv[2], "", waiting);
        using Status = platform::OpenOutcome::Status;
        if (opened.status == Status::Opened)
            std::printf("opened %s %zu\n", opened.file.name.c_str(), opened.file.contents.size());
        else if (opened.status == Status::NoDialog) std::printf("nodialog\n");
        else if (opened.status == Status::Cancelled) std::printf("cancelled\n");
        else std::printf("failed %s\n", opened.error.c_str());
    } else if (command == "device-save" && argc == 4) {
        platform::dialogs::DesktopDialogs dialogs;
        const platform::SaveOutcome saved = dialogs.save(argv[2], argv[3], "", waiting);
        using Status = platform::SaveOutcome::Status;
        if (saved.status == Status::Saved) std::printf("saved %s\n", saved.file.c_str());
        else if (saved.status == Status::Cancelled) std::printf("cancelled\n");
        else std::printf("failed %s\n", saved.error.c_str());
    } else {
        return usage();
    }
    std::printf("waits %d\n", waits);
    return 0;
}
