// Choosing the desktop's file dialog, and saving without one.
#include "platform/sdl/dialogs/DesktopDialogs.h"

#include <cstdio>

#include "platform/sdl/dialogs/PortalFileChooser.h"
#include "platform/sdl/dialogs/ProgramFileChooser.h"
#include "platform/sdl/dialogs/UserDirs.h"

namespace platform::dialogs {

namespace {

/// Numbered variants tried before a save without a dialog gives up.
constexpr int MAX_VARIANTS = 1000;

/// The kinds of file offered for a word list.
const std::vector<FileFilter>& textFilters() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. The order matters: the dialog starts on the first filter.
    static const std::vector<FileFilter> filters = {{"Text files", {"*.txt", "*.text", "*.csv"}},
                                                    {"All files", {"*"}}};
    return filters;
}

/// Only the file name of a suggested name: a name never chooses the folder it lands in.
std::string fileNameOf(const std::string& name) {
    // "lists/animals.txt" becomes "animals.txt", while "lists/" has no file name at all and falls
    // back to "export.txt".
    std::string base = std::filesystem::path(name).filename().string();
    if (base.empty() || base == "." || base == "..") base = "export.txt";
    return base;
}

}  // namespace

DesktopDialogs::DesktopDialogs() {
    // The order is the preference, since chooser() stops at the first way that is available.
    mChoosers.push_back(std::make_unique<PortalFileChooser>());
    mChoosers.push_back(ProgramFileChooser::zenity());
    mChoosers.push_back(ProgramFileChooser::kdialog());
}

DesktopDialogs::DesktopDialogs(std::vector<std::unique_ptr<FileChooser>> choosers) : mChoosers(std::move(choosers)) {}

FileChooser* DesktopDialogs::chooser() {
    // Availability is asked afresh on each call, so a portal that has started or gone since the
    // last dialog is noticed. The pointer returned still belongs to mChoosers.
    for (auto& c : mChoosers)
        if (c->available()) return c.get();
    return nullptr;
}

std::filesystem::path DesktopDialogs::freeFileIn(const std::filesystem::path& folder, const std::string& name) {
    const std::filesystem::path plain(name);
    std::error_code ec;
    // The number goes before the last extension only: "a.tar.gz" is tried as it is, then as
    // "a.tar-2.gz", up to "a.tar-1000.gz".
    for (int n = 1; n <= MAX_VARIANTS; ++n) {
        const std::filesystem::path file =
            n == 1 ? folder / plain
                   : folder / (plain.stem().string() + "-" + std::to_string(n) + plain.extension().string());
        // The link itself is looked at, not its target, so a symbolic link that points nowhere
        // still counts as a taken name.
        if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return file;
    }
    return {};
}

SaveOutcome DesktopDialogs::save(const std::string& suggestedName, const std::string& contents,
                                 const std::string& parentWindow, const WhileWaiting& waiting) {
    // Reduced to a bare name before either route uses it, because the route without a dialog joins
    // it straight to the documents folder.
    const std::string name = fileNameOf(suggestedName);
    const std::filesystem::path documents = documentsFolder();
    if (FileChooser* way = chooser()) {
        FileRequest request;
        request.mode = FileRequest::Mode::Save;
        request.title = "Save " + name;
        request.suggestedName = name;
        request.folder = documents;
        request.parentWindow = parentWindow;
        const FileChoice choice = way->choose(request, waiting);
        if (choice.status == FileChoice::Status::Cancelled) return {};
        // A dialog that fails is reported as a failure. Neither the next chooser nor the documents
        // folder is tried in its place.
        if (choice.status == FileChoice::Status::Failed) return {SaveOutcome::Status::Failed, {}, choice.error};
        return saveChosenFile(choice.file, contents);
    }
    // No dialog: the documents folder, without replacing a file that is there.
    if (documents.empty()) return {SaveOutcome::Status::Failed, {}, "there is no home folder to save into"};
    const std::filesystem::path file = freeFileIn(documents, name);
    // An empty path is freeFileIn's sign that it ran out of variants; the outcome then names the
    // plain file that was wanted.
    if (file.empty()) return {SaveOutcome::Status::Failed, documents / name, "every numbered name is taken"};
    SaveOutcome saved = saveChosenFile(file, contents);
    // Nobody was asked where the file should go on this route, so its full path is written to
    // standard error.
    std::fprintf(stderr, saved ? "save: wrote %s\n" : "save: cannot write %s\n", file.string().c_str());
    return saved;
}

OpenOutcome DesktopDialogs::open(const std::string& title, const std::string& parentWindow, const WhileWaiting& waiting) {
    FileChooser* way = chooser();
    // Kept apart from Failed so that the caller can tell a desktop without dialogs from a dialog
    // that broke.
    if (!way) return {OpenOutcome::Status::NoDialog, {}, {}, {}};
    FileRequest request;
    request.mode = FileRequest::Mode::Open;
    request.title = title;
    // This may be empty when there is no home folder. Unlike a save, an open goes on, as the
    // folder is only where the dialog starts.
    request.folder = documentsFolder();
    request.filters = textFilters();
    request.parentWindow = parentWindow;
    const FileChoice choice = way->choose(request, waiting);
    if (choice.status == FileChoice::Status::Cancelled) return {};
    if (choice.status == FileChoice::Status::Failed) return {OpenOutcome::Status::Failed, {}, {}, choice.error};
    return openChosenFile(choice.file);
}

}  // namespace platform::dialogs
