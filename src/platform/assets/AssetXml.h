// A small owned mirror of a library file's XML elements, each with its source line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct RawAttribute {
    std::string name;
    std::string value;
    int line;
};

struct RawElement {
    std::string tag;
    int line = 0;
    std::vector<RawAttribute> attributes;
    std::vector<RawElement> children;
    std::string text;      ///< character data directly inside the element
    int textLine = 0;      ///< line of the first non-blank character data, 0 when none

    /// The attribute, or null.
    const RawAttribute* attribute(std::string_view name) const;
};

/// Parses XML text into elements. Throws AssetError naming `fileName` and the line.
RawElement parseXml(const std::string& xml, const std::string& fileName);

}  // namespace platform
