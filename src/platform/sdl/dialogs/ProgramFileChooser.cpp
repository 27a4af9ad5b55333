// zenity's and kdialog's file dialogs.
#include "platform/sdl/dialogs/ProgramFileChooser.h"

#include "platform/sdl/dialogs/ChildProcess.h"

namespace platform::dialogs {

namespace {

/// Both programs end with 1 when the user cancels.
constexpr int CANCELLED_STATUS = 1;

// The separator goes in only once there is text before it, so "*.png" and "*.jpg" with a space
// between give "*.png *.jpg".
std::string joined(const std::vector<std::string>& parts, const std::string& between) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : between) + p;
    return out;
}

/// Where the dialog starts: the suggested file in the folder, or the folder itself. zenity takes
/// a folder by its trailing slash.
std::string startingPoint(const FileRequest& request, bool folderSlash) {
    if (request.mode == FileRequest::Mode::Save && !request.suggestedName.empty())
        return (request.folder / request.suggestedName).string();
    // This must come before folder.back() below, which needs a non-empty string. Callers take the
    // empty result as having no starting point.
    if (request.folder.empty()) return {};
    const std::string folder = request.folder.string();
    return folderSlash && folder.back() != '/' ? folder + "/" : folder;
}

std::vector<std::string> zenityArguments(const FileRequest& request) {
    std::vector<std::string> args = {"zenity", "--file-selection", "--title=" + request.title};
    if (request.mode == FileRequest::Mode::Save) {
        args.emplace_back("--save");
        args.emplace_back("--confirm-overwrite");
    }
    // The value is joined to its option in one argument, so spaces or a leading dash in a path
    // cannot split it or turn it into another option.
    if (const std::string start = startingPoint(request, true); !start.empty()) args.push_back("--filename=" + start);
    for (const auto& filter : request.filters)
        args.push_back("--file-filter=" + filter.name + " | " + joined(filter.patterns, " "));
    return args;
}

// kdialog takes the starting point and the filter by position after the mode option, so the order
// of these arguments matters. Filters are passed only for opening.
std::vector<std::string> kdialogArguments(const FileRequest& request) {
    std::vector<std::string> args = {"kdialog", "--title", request.title};
    // The starting point is absolute (or "."), so it is never read as an option.
    std::string start = startingPoint(request, false);
    // The filter argument comes after the starting point, so that place has to be filled even when
    // no folder is given.
    if (start.empty()) start = ".";
    if (request.mode == FileRequest::Mode::Save) {
        args.insert(args.end(), {"--getsavefilename", start});
    } else {
        args.insert(args.end(), {"--getopenfilename", start});
        std::vector<std::string> filters;
        // Patterns come first here and the name last, the reverse of zenity: "*.png *.jpg|Images".
        // All filters share one argument, one to a line.
        for (const auto& filter : request.filters) filters.push_back(joined(filter.patterns, " ") + "|" + filter.name);
        if (!filters.empty()) args.push_back(joined(filters, "\n"));
    }
    return args;
}

/// The last line of a program's complaint, for the message.
std::string lastLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // The trailing line ends are already gone; otherwise this would find the final one and the
    // result would be empty.
    const size_t cut = text.rfind('\n');
    return cut == std::string::npos ? text : text.substr(cut + 1);
}

}  // namespace

std::unique_ptr<ProgramFileChooser> ProgramFileChooser::zenity() {
    return std::make_unique<ProgramFileChooser>("zenity", zenityArguments);
}

std::unique_ptr<ProgramFileChooser> ProgramFileChooser::kdialog() {
    return std::make_unique<ProgramFileChooser>("kdialog", kdialogArguments);
}

ProgramFileChooser::ProgramFileChooser(std::string program, Arguments arguments)
    : mProgram(std::move(program)), mArguments(std::move(arguments)) {}

bool ProgramFileChooser::available() { return !findOnPath(mProgram).empty(); }

FileChoice ProgramFileChooser::choose(const FileRequest& request, const WhileWaiting& waiting) {
    // The program is looked up anew for each dialog, so one that has gone since available() was
    // called gives a failure with a message.
    const std::filesystem::path program = findOnPath(mProgram);
    if (program.empty()) return {FileChoice::Status::Failed, {}, mProgram + " is not installed"};
    const ProcessResult run = runProgram(program, mArguments(request), waiting);
    // When the program did not start, run.output holds the reason rather than a path.
    if (!run.started) return {FileChoice::Status::Failed, {}, mProgram + " could not be started: " + run.output};
    // A default FileChoice stands for a cancelled dialog. This test has to precede the next one,
    // which would report status 1 as a failure.
    if (run.exitStatus == CANCELLED_STATUS) return {};
    if (run.exitStatus != 0) {
        std::string why = mProgram + " ended with status " + std::to_string(run.exitStatus);
        if (const std::string line = lastLine(run.errors); !line.empty()) why += ": " + line;
        return {FileChoice::Status::Failed, {}, why};
    }
    // One path, ended by a line feed.
    std::string chosen = run.output;
    while (!chosen.empty() && (chosen.back() == '\n' || chosen.back() == '\r')) chosen.pop_back();
    // A successful exit that printed nothing but line ends counts as cancelled, and front() below
    // is then sure of a character.
    if (chosen.empty()) return {};
    // A line feed left inside the text means more than a single plain path was printed. Such
    // output is refused whole rather than cut to its first line.
    if (chosen.find('\n') != std::string::npos || chosen.front() != '/')
        return {FileChoice::Status::Failed, {}, mProgram + " gave no file path"};
    return {FileChoice::Status::Chosen, chosen, {}};
}

}  // namespace platform::dialogs
