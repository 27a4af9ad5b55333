// One way of asking the user for a file (the desktop's portal, zenity, kdialog), and what it
// is asked and answers.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform::dialogs {

/// A kind of file an open dialog offers: "Text files" with "*.txt", "*.csv".
struct FileFilter {
    std::string name;
    std::vector<std::string> patterns;
};

struct FileRequest {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    std::string title;
    std::string suggestedName;        ///< Save: the file name offered
    std::filesystem::path folder;     ///< the folder shown first (absolute, or empty)
    std::vector<FileFilter> filters;  ///< Open: the kinds of file offered, the first one chosen
    std::string parentWindow;         ///< the game's window as the portal names it ("x11:4a00007"), or empty
};

struct FileChoice {
    enum class Status { Chosen, Cancelled, Failed };
    Status status = Status::Cancelled;
    std::filesystem::path file;  ///< Chosen: an absolute path
    std::string error;           ///< Failed: why there is no answer
};

/// Called every few tens of milliseconds while a dialog is open: the window's events are
/// pumped there, so that the desktop does not take the game for hung.
using WhileWaiting = std::function<void()>;

class FileChooser {
public:
    virtual ~FileChooser() = default;
    /// For messages: "the desktop portal", "zenity".
    virtual std::string name() const = 0;
    /// Whether this way can be used now (the portal answers on the session bus; the program is
    /// installed).
    virtual bool available() = 0;
    /// Shows the dialog and waits for the user's answer.
    virtual FileChoice choose(const FileRequest& request, const WhileWaiting& waiting) = 0;
};

}  // namespace platform::dialogs
