// The device side that a back end implements: clock, audio, ads, window facts, quitting.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "base/RegularFile.h"
#include "platform/geom/Geometry.h"
#include "platform/services/Ads.h"
#include "platform/services/Audio.h"

namespace platform {

class AssetFolder;

/// A file the user picked in an open-file dialog: its name (no folders) and its bytes.
struct OpenedFile {
    std::string name;
    std::string contents;
};

/// What a save-file dialog did with the bytes it was given.
struct SaveOutcome {
    enum class Status { Saved, Cancelled, Failed };
    Status status = Status::Cancelled;
    std::filesystem::path file;  ///< Saved: where the bytes are; Failed: where they were to go
    std::string error;           ///< Failed: why ("Permission denied")
    explicit operator bool() const { return status == Status::Saved; }
};

/// What an open-file dialog gave.
struct OpenOutcome {
    /// NoDialog: the device has no way to ask (the game may ask for a path itself).
    enum class Status { Opened, Cancelled, NoDialog, Failed };
    Status status = Status::Cancelled;
    OpenedFile file;             ///< Opened
    std::filesystem::path path;  ///< Opened and Failed: the file that was chosen
    /// Failed: why it was not read, a phrase that follows the file's name: "is a folder",
    /// "is larger than 256 KB", "cannot be read: ..." (base::readRegularFile).
    std::string error;
    explicit operator bool() const { return status == Status::Opened; }
};

class Device {
public:
    /// Largest file an open-file dialog reads, in bytes: the cap of every file a player names.
    static constexpr size_t MAX_OPENED_FILE = base::MAX_PLAYER_FILE_BYTES;
    virtual ~Device() = default;
    /// Milliseconds since start (the headless clock moves only when told).
    virtual double milliseconds() const = 0;
    virtual AudioDevice& audio() = 0;
    /// The stage's frame rate changed; the SDL loop paces itself by it.
    virtual void setFrameRate(double /*fps*/) {}
    /// "LNX 6.1.0", "WIN 10", "AND 14", "IOS 17", "MAC 14": three upper-case letters first.
    virtual std::string platformVersion() const = 0;
    /// The screen's resolution in device pixels.
    virtual Point screenResolution() const = 0;
    /// The application window's size in pixels on a desktop; nullopt where there is none.
    virtual std::optional<Point> windowSize() const = 0;
    /// True on phones and tablets (the game then scales its own root).
    virtual bool isMobile() const { return false; }
    /// Ends the main loop after the current frame (the exit notice has already run).
    virtual void requestQuit() = 0;
    /// Lets the user pick where to save `contents` (a printed sheet, the developer export) under
    /// the suggested file name `defaultName` (its folders are never used), and writes it there.
    virtual SaveOutcome saveFileDialog(const std::string& defaultName, const std::string& contents) = 0;
    /// Lets the user pick a text file to read (a player's word list), read as openChosenFile
    /// reads it.
    virtual OpenOutcome openFileDialog(const std::string& /*title*/) { return {OpenOutcome::Status::NoDialog, {}, {}, {}}; }
    /// The system clipboard's text (paste into an input field); empty where there is none.
    virtual std::string clipboardText() const { return {}; }
    /// Puts text on the system clipboard (copy from an input field); nothing where there is none.
    virtual void setClipboardText(const std::string& /*text*/) {}
    /// Pointing-hand cursor on/off (desktop).
    virtual void setHandCursor(bool /*hand*/) {}
    /// Whether the application window fills the screen; always false where there is no window.
    virtual bool isFullscreen() const { return false; }
    /// Switches the window between full screen and a window; nothing where there is none.
    virtual void setFullscreen(bool /*on*/) {}
    /// Today's calendar date where the player is (labels of saved games).
    virtual std::chrono::year_month_day today() const;
    /// The ad network extension; a device without an ad network reports it unsupported.
    virtual AdExtension& ads() { return mNoAds; }
    /// The application's own folder at `dir` as this device reads it: files on disk by default.
    virtual std::unique_ptr<AssetFolder> openAssets(const std::filesystem::path& dir) const;

private:
    NoAdExtension mNoAds;
};

/// Reads a file that the user chose, as every open-file dialog does: a regular file of at most
/// Device::MAX_OPENED_FILE bytes, else Failed with the reason.
OpenOutcome openChosenFile(const std::filesystem::path& file);
/// Writes `contents` to a file that the user chose, by atomic replacement: Saved, or Failed with
/// the reason.
SaveOutcome saveChosenFile(const std::filesystem::path& file, const std::string& contents);

}  // namespace platform
