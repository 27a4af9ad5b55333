// Test help for the storage folder's fault plan: counts the writes, fsyncs and renames that a run
// makes, and fails one chosen call with a chosen error, as a failing or a full disk would.
#pragma once

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/StorageFolder.h"

namespace storageFaults {

using Call = base::StorageFolder::Call;

inline const char* callName(Call call) {
    switch (call) {
        case Call::Write: return "write";
        case Call::Fsync: return "fsync";
        case Call::Rename: return "rename";
    }
    return "call";
}

/// One call to fail: the `index`-th (from 1) call of its kind, failing with `error`.
struct Fault {
    Call call = Call::Write;
    int index = 1;
    int error = EIO;
    std::string describe() const {
        return std::string(callName(call)) + " " + std::to_string(index) + " failing with " +
               (error == ENOSPC ? "ENOSPC" : error == EIO ? "EIO" : std::strerror(error));
    }
};

/// Counts every call and fails the one of `fault`, when given, the first time it comes.
class Plan {
public:
    Plan() = default;
    explicit Plan(Fault fault) : mFault(fault) {}

    base::StorageFolder::FaultPlan plan() {
        return [this](Call call, const std::string& name) {
            const int n = ++mCounts[static_cast<std::size_t>(call)];
            mCalls.emplace_back(call, name);
            if (mFault && mFault->call == call && mFault->index == n) {
                mStruck = name;
                return mFault->error;
            }
            return 0;
        };
    }
    int count(Call call) const { return mCounts[static_cast<std::size_t>(call)]; }
    /// Every call asked about, in order, with its store file's name.
    const std::vector<std::pair<Call, std::string>>& calls() const { return mCalls; }
    /// The file whose call failed, or nullopt when the fault never came.
    const std::optional<std::string>& struck() const { return mStruck; }

private:
    std::array<int, 3> mCounts{};
    std::vector<std::pair<Call, std::string>> mCalls;
    std::optional<Fault> mFault;
    std::optional<std::string> mStruck;
};

/// Stops the process dead (as a kill would), with status 0, right after the first file that
/// `folder` writes once `plan`'s fault has come: the run that met the error does not get to
/// mend it by the saves that would follow.
inline void stopAfterTheNextWrite(base::StorageFolder& folder, const Plan& plan) {
    folder.setWriteObserver([&plan](const std::string&) {
        if (plan.struck()) ::_exit(0);
    });
}

/// Every single fault of a run whose calls `counted` counted: each write, fsync and rename in
/// turn, each as an I/O error and as a full disk.
inline std::vector<Fault> everySingleFault(const Plan& counted) {
    std::vector<Fault> faults;
    for (Call call : {Call::Write, Call::Fsync, Call::Rename})
        for (int index = 1; index <= counted.count(call); ++index)
            for (int error : {EIO, ENOSPC}) faults.push_back(Fault{call, index, error});
    return faults;
}

/// The temporary files of the storage folder left in `folder`.
inline std::vector<std::string> temporaryFiles(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (base::StorageFolder::isTemporaryName(name)) names.push_back(name);
    }
    return names;
}

}  // namespace storageFaults
