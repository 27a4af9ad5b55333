// XML parsing with pugixml, keeping the line of every element and attribute.
#include "platform/assets/AssetXml.h"

#include <pugixml.hpp>

#include <algorithm>

#include "platform/assets/AssetLibrary.h"

namespace platform {

namespace {

// Deeper nesting than any hand-written library needs; keeps recursion bounded on hostile input.
constexpr int MAX_DEPTH = 64;

class LineTable {
public:
    explicit LineTable(const std::string& text) {
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') mBreaks.push_back(i);
    }
    int lineOf(std::ptrdiff_t offset) const {
        if (offset < 0) return 1;
        auto it = std::lower_bound(mBreaks.begin(), mBreaks.end(), size_t(offset));
        return int(it - mBreaks.begin()) + 1;
    }

private:
    std::vector<size_t> mBreaks;
};

struct Converter {
    const std::string& file;
    const LineTable& lines;
    const char* begin;
    const char* end;

    // The buffer is parsed in place, so names and values point into it; their distance from the
    // start gives the line. Empty values may point elsewhere: those fall back to the element.
    int lineOfPointer(const char* p, int fallback) const {
        if (p >= begin && p < end) return lines.lineOf(p - begin);
        return fallback;
    }

    void convert(const pugi::xml_node& node, RawElement& out, int depth) const {
        out.tag = node.name();
        out.line = lines.lineOf(node.offset_debug());
        if (depth > MAX_DEPTH) throw AssetError(file, out.line, "elements nested too deeply");
        for (auto a : node.attributes())
            out.attributes.push_back({a.name(), a.value(), lineOfPointer(a.value(), out.line)});
        for (auto c : node.children()) {
            switch (c.type()) {
                case pugi::node_element: {
                    out.children.emplace_back();
                    convert(c, out.children.back(), depth + 1);
                    break;
                }
                case pugi::node_pcdata:
                case pugi::node_cdata: {
                    std::string_view v = c.value();
                    size_t first = v.find_first_not_of(" \t\r\n");
                    // Line breaks survive pugixml's end-of-line normalisation, so counting them
                    // in the value finds the line of its first character.
                    if (out.textLine == 0 && first != std::string_view::npos)
                        out.textLine = lines.lineOf(c.offset_debug()) +
                                       int(std::count(v.begin(), v.begin() + first, '\n'));
                    out.text += v;
                    break;
                }
                default: break;
            }
        }
    }
};

}  // namespace

const RawAttribute* RawElement::attribute(std::string_view name) const {
    for (const auto& a : attributes)
        if (a.name == name) return &a;
    return nullptr;
}

RawElement parseXml(const std::string& xml, const std::string& fileName) {
    LineTable lines(xml);
    std::string buffer = xml;
    pugi::xml_document doc;
    auto result = doc.load_buffer_inplace(buffer.data(), buffer.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        throw AssetError(fileName, lines.lineOf(result.offset), std::string("malformed XML: ") + result.description());
    auto root = doc.document_element();
    if (!root) throw AssetError(fileName, 1, "no root element");
    RawElement out;
    Converter conv{fileName, lines, buffer.data(), buffer.data() + buffer.size()};
    conv.convert(root, out, 0);
    return out;
}

}  // namespace platform
