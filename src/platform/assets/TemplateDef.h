// The parsed, immutable form of library templates (private to the asset library).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Graphics.h"
#include "platform/display/TextField.h"

namespace platform {

class TemplateTimeline;

/// Where a definition was written, for error messages.
struct SourcePos {
    std::string file;
    int line = 0;
};

/// Display properties written on a node, an override or a key; unset ones are left alone.
struct PropertySet {
    std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
    std::optional<bool> visible, mouseEnabled, mouseChildren, cacheAsBitmap;
    std::optional<std::string> text;     ///< text fields only
    std::optional<uint32_t> textColor;   ///< text fields only
    std::optional<std::string> frame;    ///< clips only: a label or a frame number to stop on
    /// Writes every set property onto `node` (text and frame only where the node has them).
    void applyTo(DisplayObject& node) const;
};

struct NodeDef;

struct ShapeDef {
    Graphics graphics;  ///< recorded once, copied into every instance
};

struct TextDef {
    TextFormat format;
    std::string text;
    double boxW = 100, boxH = 24;
    bool wordWrap = false, multiline = false;
    TextField::Type type = TextField::Type::Dynamic;
    int maxChars = 0;
};

struct BitmapDef {
    std::shared_ptr<const BitmapData> data;  ///< copied per instance: images are mutable
    bool smoothing = true;
};

/// An override inside an instance: properties for the descendant at `path`.
struct SetDef {
    std::string path;
    PropertySet props;
    SourcePos pos;
};

struct InstanceDef {
    std::string templateName;
    std::vector<SetDef> overrides;
};

/// A clip (or plain sprite) with children and, optionally, a timeline.
struct ClipDef {
    bool sprite = false;  ///< a plain container without a timeline
    std::vector<NodeDef> children;
    std::shared_ptr<const TemplateTimeline> timeline;
};

struct NodeDef {
    std::string name;
    PropertySet props;
    SourcePos pos;
    std::variant<ShapeDef, TextDef, BitmapDef, InstanceDef, ClipDef> body;
};

struct TemplateDef {
    std::string name;
    SourcePos pos;
    ClipDef root;
};

}  // namespace platform
