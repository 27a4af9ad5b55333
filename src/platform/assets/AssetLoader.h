// Turns parsed library files into templates, sounds and shared definitions (private).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetXml.h"
#include "platform/assets/TemplateDef.h"

namespace platform {

/// Levels of instances within instances that a template may have; deeper ones are refused.
constexpr int MAX_TEMPLATE_NESTING = 32;
/// Display nodes one instance of a template may make, nested instances included.
constexpr long MAX_TEMPLATE_NODES = 50000;

/// A named definition (colour, gradient, shadow or style), kept as written so that files can
/// refer to each other's definitions in any order.
struct Definition {
    RawElement element;
    std::string file;
};

/// Everything a library holds. Loads work on a copy and replace the original only on success.
struct LibraryContents {
    std::map<std::string, std::shared_ptr<const TemplateDef>> templates;
    std::map<std::string, std::filesystem::path> sounds;
    std::map<std::string, std::shared_ptr<const Definition>> definitions;
};

/// One library file, parsed.
struct SourceFile {
    std::string name;              ///< as shown in error messages
    std::filesystem::path baseDir; ///< the folder of the file (images are found there)
    RawElement root;
    /// The bytes of a file beside this one (an image), by its name relative to baseDir; unset,
    /// the file is read from disk.
    std::function<std::optional<std::string>(const std::string& file)> readBeside;
};

/// Adds the files' definitions (first, all of them), then their sounds and templates, then
/// checks every new template's references. Throws AssetError; `into` may then be half-filled.
void loadSources(const std::vector<SourceFile>& files, LibraryContents& into);

/// The def of the direct child named `name` in a clip, following instances into their
/// templates (looked up in `templates`); null when there is none.
const NodeDef* findChildDef(const ClipDef& clip, const std::string& name,
                            const std::map<std::string, std::shared_ptr<const TemplateDef>>& templates);
/// The clip whose children a def node has: its own, or its template's root; null for leaves.
const ClipDef* childrenOf(const NodeDef& node,
                          const std::map<std::string, std::shared_ptr<const TemplateDef>>& templates);

}  // namespace platform
