// Defaults shared by the back ends, and the reading and writing of files that the user chose.
#include "platform/runtime/Device.h"

#include <ctime>

#include "base/RegularFile.h"
#include "base/UserFiles.h"
#include "platform/assets/AssetFolder.h"

namespace platform {

std::unique_ptr<AssetFolder> Device::openAssets(const std::filesystem::path& dir) const {
    return std::make_unique<DiskAssetFolder>(dir);
}

std::chrono::year_month_day Device::today() const {
    // The local calendar date: a saved game is labelled with the day the player sees.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                       std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

OpenOutcome openChosenFile(const std::filesystem::path& file) {
    OpenOutcome out;
    out.path = file;
    base::FileRead read = base::readRegularFile(file, Device::MAX_OPENED_FILE);
    if (!read.bytes) {
        out.status = OpenOutcome::Status::Failed;
        out.error = read.problem;
        return out;
    }
    out.status = OpenOutcome::Status::Opened;
    out.file = OpenedFile{file.filename().string(), std::move(*read.bytes)};
    return out;
}

SaveOutcome saveChosenFile(const std::filesystem::path& file, const std::string& contents) {
    SaveOutcome out;
    out.file = file;
    out.error = base::writeUserFile(file, contents);
    out.status = out.error.empty() ? SaveOutcome::Status::Saved : SaveOutcome::Status::Failed;
    return out;
}

}  // namespace platform
