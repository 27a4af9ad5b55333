// The themes of themed boards: word lists that ship with the game (assets/themes/), each a file
// with its title on the first line, named in the order they are offered by the folder's index.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wordSearch {

struct BoardCodeFields;

struct Theme {
    std::string name;                ///< the file's name without ".txt": "animals"
    std::string title;               ///< "Animals"
    std::vector<std::string> words;  ///< cleaned (upper case), in the file's order
    uint32_t fingerprint = 0;        ///< of `words`, as a code carries it

    /// The words of at most `gridSize` letters.
    int wordsFitting(int gridSize) const;
};

/// What a themed board's screen or sheet is headed with: `heading`, a middle dot and the
/// theme's title ("Word Search · Animals").
std::string themedTitle(std::string_view heading, std::string_view themeTitle);

class ThemeLibrary {
public:
    /// The folder of the themes in the application's files, and its index.
    static constexpr const char* FOLDER = "themes";
    static constexpr const char* INDEX = "index.txt";
    /// The fewest words a theme holds; a theme file with fewer is left out.
    static constexpr int FEWEST_WORDS = 150;
    /// The longest theme name the index takes (letters, digits and '-').
    static constexpr size_t MAX_NAME = 32;

    /// The text of a file of the themes' folder by its name, or nullopt when it cannot be read.
    using ReadFile = std::function<std::optional<std::string>(const std::string& name)>;

    ThemeLibrary() = default;
    /// Reads the index, then every theme file it names ("NAME.txt"); a theme that cannot be read
    /// or used is left out and said in problems().
    static ThemeLibrary read(const ReadFile& readFile);
    /// read() from the files of `folder`.
    static ThemeLibrary readFolder(const std::filesystem::path& folder);

    /// The themes in the index's order.
    const std::vector<Theme>& themes() const { return mThemes; }
    /// The theme of a name, in any case; null when there is none.
    const Theme* find(std::string_view name) const;
    const Theme* findByFingerprint(uint32_t fingerprint) const;
    /// The theme a board's code names; null for a board of another source, or of a theme that
    /// this game does not have.
    const Theme* ofBoard(const BoardCodeFields& fields) const;
    /// What kept the index or a theme out ("themes/index.txt is missing"), one line each.
    const std::vector<std::string>& problems() const { return mProblems; }
    /// Every theme's name, one a line, with its title and size: what `--themes` prints.
    std::string listing() const;

private:
    void readTheme(const std::string& name, const ReadFile& readFile);

    std::vector<Theme> mThemes;
    std::vector<std::string> mProblems;
};

}  // namespace wordSearch
