// Reading the asset folder's files and its manifest.
#include "platform/assets/AssetFolder.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "base/StorageFolder.h"
#include "base/Text.h"
#include "platform/assets/AssetLibrary.h"

namespace platform {

namespace {

// Turns the manifest's text into a checked list of names and reads files by name. listedIn()
// filters what listed() returns; listed() reads the manifest and hands its text to
// parseManifest(), which passes each entry through isPlainAssetName(). Nothing is cached, so each
// call of listed() or listedIn() reads and checks the manifest again, and one bad line makes both
// throw.
bool endsWithAnyCase(std::string_view text, std::string_view end) {
    if (text.size() < end.size()) return false;
    return std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                  std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

bool isPlainAssetName(std::string_view name) {
    if (name.empty()) return false;
    size_t start = 0;
    // `<=` gives a trailing slash its last, empty part: for "a/" `start` becomes 2, the size, and
    // the empty rest refuses the name.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
    // control characters, refusing UTF-8 names.
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

std::vector<std::string> parseManifest(const std::string& text, const std::string& source) {
    std::vector<std::string> names;
    std::set<std::string, std::less<>> seen;
    size_t start = 0;
    // `line` also counts the skipped lines, so an error gives the line's place in the file. A
    // final newline adds no extra line.
    for (int line = 1; start < text.size(); ++line) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view name = base::trim(std::string_view(text).substr(start, end - start));
        start = end + 1;
        if (name.empty() || name.front() == '#') continue;
        if (!isPlainAssetName(name))
            throw AssetError(source, line, "'" + std::string(name) + "' is not a file name inside the asset folder");
        if (!seen.emplace(name).second)
            throw AssetError(source, line, "'" + std::string(name) + "' is listed twice");
        names.emplace_back(name);
    }
    return names;
}

std::vector<std::string> AssetFolder::listed() const {
    const std::string source = locate(MANIFEST).string();
    const auto text = read(MANIFEST);
    if (!text) throw AssetError(source, 0, "cannot read the asset folder's list of files");
    return parseManifest(*text, source);
}

std::vector<std::string> AssetFolder::listedIn(std::string_view folder,
                                               std::initializer_list<std::string_view> extensions) const {
    const std::string prefix = std::string(folder) + "/";
    std::vector<std::string> found;
    for (const std::string& name : listed()) {
        // For "library" the prefix is "library/": "library/a.xml" passes, "library2/a.xml" lacks
        // the prefix, and "library/old/a.xml" has a further slash.
        if (name.compare(0, prefix.size(), prefix) != 0 || name.find('/', prefix.size()) != std::string::npos) continue;
        if (std::any_of(extensions.begin(), extensions.end(),
                        [&](std::string_view ext) { return endsWithAnyCase(name, ext); }))
            found.push_back(name);
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::optional<std::string> DiskAssetFolder::read(const std::string& name) const {
    return base::readWholeFile(locate(name));
}

}  // namespace platform
