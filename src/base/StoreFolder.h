// A folder of whole files by name, written so that a crash never leaves half a file: what the
// stores ask of the storage folder, so that a test can give them another.
#pragma once

#include <optional>
#include <string>

namespace base {

class StoreFolder {
public:
    virtual ~StoreFolder() = default;
    virtual bool exists(const std::string& name) const = 0;
    /// The file's bytes, or nullopt when it is missing or cannot be read.
    virtual std::optional<std::string> read(const std::string& name) const = 0;
    /// Replaces the file atomically. False on failure, in which case the previous file is
    /// untouched and lastError() says why.
    virtual bool write(const std::string& name, const std::string& bytes) = 0;
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    virtual bool remove(const std::string& name) = 0;
    /// Moves `name` aside under a new name made from it and `tag`, never replacing a file;
    /// the new name, or nullopt when it could not be moved.
    virtual std::optional<std::string> keepAside(const std::string& name, const std::string& tag) = 0;
    /// The reason the last failed write gave ("No space left on device").
    virtual std::string lastError() const = 0;
};

}  // namespace base
