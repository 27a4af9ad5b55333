// Reads library files into templates: nodes, timelines, files and the checks across them.
// Attribute access lives in AssetElement.h, paints and drawing elements in AssetShapes.cpp.
//
// Sections:
//   1. Nodes: text, bitmap, instance, clip, sprite
//   2. Timelines
//   3. Library files: definitions, sounds, templates
//   4. Reference checks across templates
#include "platform/assets/AssetLoader.h"

#include <functional>
#include <map>

#include "base/StorageFolder.h"
#include "platform/assets/AssetElement.h"
#include "platform/assets/AssetShapes.h"
#include "platform/assets/TemplateTimeline.h"

namespace platform {

namespace {

using namespace loader;

// Bounds both the written length of a timeline and the number a single frame may carry when no
// length is given.
constexpr int MAX_FRAMES = 10000;

// The size is spelled out: adding a name without raising it does not compile, while a size that is
// too large leaves empty names at the end of the list.
constexpr std::array<std::string_view, 14> TEXT_ATTRS = {
    "w", "h", "font", "size", "weight", "color", "align", "valign", "wrap", "multiline", "type", "maxChars",
    "letterSpacing", "leading"};

// ============================================================================================
// 1. Nodes: text, bitmap, instance, clip, sprite
// ============================================================================================

/// The display properties an element writes (the ones in `COMMON_ATTRS`, and more on request).
PropertySet parseProperties(const Elem& e, bool containers, bool text, bool frame) {
    // A field stays unset unless its attribute is written, so callers can tell "not given" from a
    // value. parseTimeline relies on this: it makes keys only from set fields and falls back to 0,
    // 1 or true for unset ones on the child.
    PropertySet p;
    p.x = e.optNum("x");
    p.y = e.optNum("y");
    // The single scale goes first so that scaleX and scaleY can override it: scale 2 with scaleX 3
    // gives 3 across and 2 down. In the other order scale would wipe out the specific values.
    if (auto s = e.optNum("scale")) p.scaleX = p.scaleY = s;
    if (auto s = e.optNum("scaleX")) p.scaleX = s;
    if (auto s = e.optNum("scaleY")) p.scaleY = s;
    p.rotation = e.optNum("rotation");
    p.alpha = e.optNum("alpha", 0, 1);
    p.visible = e.optFlag("visible");
    p.mouseEnabled = e.optFlag("mouseEnabled");
    p.cacheAsBitmap = e.optFlag("cacheAsBitmap");
    if (containers) p.mouseChildren = e.optFlag("mouseChildren");
    if (text && e.has("text")) p.text = e.str("text");
    if (text && e.has("color")) p.textColor = resolveColor(e, "color", 0).rgb;
    // Callers that pass false for a flag get no value for that property even when the attribute is
    // there; refusing the attribute is the job of their own allow call.
    if (frame && e.has("frame")) {
        auto a = e.find("frame");
        std::string f(trim(a.attr->value));
        // The text is kept as a string because it may be a number or a label: "0" is refused,
        // while "intro" passes here. Labels can only be checked once the timeline they belong to
        // is known, in parseNode for a clip and in checkReferences for an instance.
        if (f.empty() || (isFrameNumber(f) && std::stoi(f) < 1)) e.failAt(a, "needs a frame number from 1 or a label");
        p.frame = f;
    }
    return p;
}

std::string nodeName(const Elem& e) {
    // The name goes into overrides and searches as one step of a path, so a slash inside it would
    // be read as two steps and the node could never be reached.
    std::string n = e.str("name");
    if (n.find('/') != std::string::npos) e.fail("a name cannot contain '/' (paths use it)");
    return n;
}

/// Text content written between the tags: each line trimmed, blank first and last lines dropped.
std::string contentText(const std::string& raw) {
    // The views point into raw, which outlives them, so no line is copied until the result is
    // joined. Blank lines between two lines of text survive: a newline, "  Hello", an empty line,
    // "  World" and a last newline give "Hello", an empty line and "World".
    std::vector<std::string_view> lines;
    std::string_view s = raw;
    for (size_t pos = 0;;) {
        // The last line has no newline after it, so it is pushed first and the loop ends after
        // that; even empty input yields one (empty) line, which the trimming then drops.
        size_t nl = s.find('\n', pos);
        lines.push_back(trim(s.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos)));
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    while (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + std::string(lines[i]);
    return out;
}

TextDef parseText(const Elem& e) {
    static constexpr std::array<std::string_view, 1> more = {"text"};
    e.allow(COMMON_ATTRS, TEXT_ATTRS, more);
    e.noChildren();
    TextDef t;
    // Here and below, the defaults already in the fresh format are passed as fallbacks, so an
    // attribute that is not written leaves the format's own value.
    t.format.font = e.str("font", t.format.font);
    t.format.size = e.num("size", t.format.size, 1, 1000);
    if (auto w = e.find("weight")) {
        const std::string& v = w.attr->value;
        // The words are shorthands for 400, 700 and 900; other text must be a whole number from
        // 100 to 1000.
        if (v == "regular" || v == "normal") t.format.weight = 400;
        else if (v == "bold") t.format.weight = 700;
        else if (v == "black") t.format.weight = 900;
        else t.format.weight = e.integer("weight", 400, 100, 1000);
    }
    Paint c = resolveColor(e, "color", t.format.color);
    // A text format stores only the rgb part, so a translucent colour is refused instead of
    // silently losing its alpha.
    if (c.alpha != 1) e.fail("text colours are opaque; give the field an alpha instead");
    t.format.color = c.rgb;
    // The index of the chosen word is cast straight to the enum, so the words must stand in the
    // order of the enumerators; the same holds for valign below.
    t.format.align = TextFormat::Align(e.choice("align", {"left", "center", "right"}, 0));
    t.format.valign = TextFormat::VAlign(e.choice("valign", {"top", "middle", "bottom"}, 0));
    t.format.letterSpacing = e.num("letterSpacing", 0);
    t.format.leading = e.num("leading", 0);
    t.boxW = e.num("w", t.boxW, 0, 1e6);
    // Without a height the box gets 1.4 times the font size, rounded up: size 12 gives 16.8, so
    // 17. The size must therefore be read before this line.
    t.boxH = e.num("h", std::ceil(t.format.size * 1.4), 0, 1e6);
    t.wordWrap = e.flag("wrap", false);
    // Wrapped text counts as multiline unless the attribute says otherwise, so wrap has to be read
    // first.
    t.multiline = e.flag("multiline", t.wordWrap);
    t.type = e.choice("type", {"dynamic", "input"}, 0) == 1 ? TextField::Type::Input : TextField::Type::Dynamic;
    t.maxChars = e.integer("maxChars", 0, 0, 1000000);
    // textLine is nonzero when the element has content between its tags. With both forms present
    // one would have to be dropped without notice, so this is an error.
    if (e.raw().attribute("text") && e.raw().textLine) e.fail("give the text either as an attribute or as content");
    t.text = e.raw().attribute("text") ? e.str("text") : contentText(e.raw().text);
    return t;
}

BitmapDef parseBitmap(const Elem& e) {
    static constexpr std::array<std::string_view, 2> more = {"file", "smoothing"};
    e.allow(COMMON_ATTRS, more);
    e.noChildren();
    std::string file = e.required("file");
    // Checked before the path is joined and before either way of reading is tried, so a name that
    // leads out of the library folder is never opened.
    if (!isInsideFolder(file)) e.fail("'" + file + "' must be a relative path inside the library folder");
    auto path = e.ctx().baseDir / file;
    // A source with its own reader is asked by the name relative to its folder, otherwise the
    // joined path is read from disk. A file that cannot be read and bytes that do not decode both
    // end as null data and share the error below.
    const auto bytes = e.ctx().readBeside ? e.ctx().readBeside(file) : base::readWholeFile(path);
    auto data = bytes ? BitmapData::fromPngData(*bytes) : nullptr;
    if (!data) e.fail("cannot read the PNG image '" + path.string() + "'");
    return {std::move(data), e.flag("smoothing", true)};
}

InstanceDef parseInstance(const Elem& e) {
    static constexpr std::array<std::string_view, 3> more = {"template", "mouseChildren", "frame"};
    e.allow(COMMON_ATTRS, more);
    InstanceDef d;
    // Only the name is stored, since the template may come later in this file or in another one.
    // checkReferences resolves it, along with the override paths, once everything is loaded.
    d.templateName = e.required("template");
    for (const auto& c : e.raw().children) {
        Elem s(c, e.file(), e.ctx());
        if (s.tag() != "set") s.fail("only <set> elements belong in an <instance>");
        static constexpr std::array<std::string_view, 13> attrs = {
            "path", "x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha", "visible", "mouseEnabled",
            "mouseChildren", "text", "color"};
        static constexpr std::array<std::string_view, 1> frame = {"frame"};
        s.allow(attrs, frame);
        s.noChildren();
        // Overrides keep the order in which they are written, and each keeps its own line so that
        // a wrong path can be reported at the set element instead of at the instance.
        d.overrides.push_back({s.required("path"), parseProperties(s, true, true, true), {e.file(), s.line()}});
    }
    return d;
}

void parseClipBody(const Elem& e, ClipDef& clip, bool timelineAllowed);

// Turns one raw element into a node and recurses through parseClipBody for clips and sprites. The
// tag picks the body; each branch also refuses attributes that its kind does not know, either here
// or in the parser it calls, so a misspelt attribute is an error.
NodeDef parseNode(const RawElement& raw, const std::string& file, const Ctx& ctx) {
    Elem e(raw, file, ctx);
    NodeDef n;
    n.pos = {file, raw.line};
    n.name = nodeName(e);
    const std::string& tag = e.tag();
    if (tag == "shape") {
        e.allow(COMMON_ATTRS);
        ShapeDef s;
        // Primitives are added to one graphics object in document order, so later elements are
        // drawn over earlier ones.
        for (const auto& c : raw.children) drawPrimitive(Elem(c, file, ctx), s.graphics);
        n.body = std::move(s);
        n.props = parseProperties(e, false, false, false);
    } else if (tag == "text") {
        n.body = parseText(e);
        n.props = parseProperties(e, false, false, false);
    } else if (tag == "bitmap") {
        n.body = parseBitmap(e);
        n.props = parseProperties(e, false, false, false);
    } else if (tag == "instance") {
        n.body = parseInstance(e);
        n.props = parseProperties(e, true, false, true);
    } else if (tag == "clip" || tag == "sprite") {
        bool sprite = tag == "sprite";
        static constexpr std::array<std::string_view, 2> clipAttrs = {"mouseChildren", "frame"};
        // The order of clipAttrs matters: a sprite takes just the first entry, mouseChildren, so
        // writing a frame on it is refused, while a clip takes both.
        e.allow(COMMON_ATTRS, Names(clipAttrs).first(sprite ? 1 : 2));
        ClipDef c;
        c.sprite = sprite;
        parseClipBody(e, c, !sprite);
        n.props = parseProperties(e, true, false, !sprite);
        // The clip's own timeline has been parsed by now, so a label can be checked at once. A
        // clip without a timeline knows no labels, and any label fails.
        if (n.props.frame && !isFrameNumber(*n.props.frame)) {
            bool known = false;
            if (c.timeline)
                for (const auto& l : c.timeline->labels()) known = known || l.name == *n.props.frame;
            if (!known) e.fail("has no frame labelled '" + *n.props.frame + "'");
        }
        n.body = std::move(c);
    } else {
        static constexpr std::array<std::string_view, 7> kinds = {"shape", "text", "bitmap", "instance", "clip", "sprite", "timeline"};
        e.fail("unknown element (expected shape, text, bitmap, instance, clip or sprite)" + suggestion(tag, {kinds}));
    }
    return n;
}

// ============================================================================================
// 2. Timelines
// ============================================================================================

std::shared_ptr<const TemplateTimeline> parseTimeline(const Elem& t, const ClipDef& clip) {
    // The name is accepted for timelines defined directly in the library; parseClipBody turns it
    // away on one written inside a clip before calling this.
    static constexpr std::array<std::string_view, 3> attrs = {"name", "frames", "loop"};
    t.allow(attrs);
    // 0 means that no length was written, as the permitted range starts at 1. The timeline then
    // ends at its highest frame number, so frames 1 and 24 alone give 24 frames.
    int total = t.integer("frames", 0, 1, MAX_FRAMES);
    std::vector<FrameLabel> labels;
    // One track per child and property. The map gathers keys that are spread over many frames, and
    // its order makes the list of tracks the same however the keys are arranged.
    std::map<std::pair<std::string, TemplateTimeline::Property>, TemplateTimeline::Track> tracks;
    int lastFrame = 1;
    for (const auto& fr : t.raw().children) {
        Elem f(fr, t.file(), t.ctx());
        if (f.tag() != "frame") f.fail("only <frame> elements belong in a <timeline>");
        static constexpr std::array<std::string_view, 2> frameAttrs = {"n", "label"};
        f.allow(frameAttrs);
        if (!f.has("n")) f.fail("needs a frame number 'n'");
        // With a written length of 20, frame 25 is an error; without one the limit is MAX_FRAMES.
        // Frames may come in any order, and a number may be repeated.
        int n = f.integer("n", 1, 1, total ? total : MAX_FRAMES);
        lastFrame = std::max(lastFrame, n);
        if (f.has("label")) {
            std::string label = f.required("label");
            // Labels must be unique within the timeline, because a frame given by label has to
            // mean one frame.
            for (const auto& l : labels)
                if (l.name == label) f.fail("the label '" + label + "' is already on frame " + std::to_string(l.frame));
            labels.push_back({label, n});
        }
        for (const auto& kr : fr.children) {
            Elem k(kr, t.file(), t.ctx());
            if (k.tag() != "key") k.fail("only <key> elements belong in a <frame>");
            static constexpr std::array<std::string_view, 10> keyAttrs = {
                "target", "x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha", "visible", "tween"};
            k.allow(keyAttrs);
            k.noChildren();
            std::string target = k.required("target");
            bool found = false;
            // The clip's children must be complete by now, which is why parseClipBody parses the
            // timeline after its loop over them, wherever the timeline stands in the clip.
            for (const auto& c : clip.children) found = found || c.name == target;
            if (!found) k.fail("no child named '" + target + "' to animate");
            PropertySet p = parseProperties(k, false, false, false);
            bool tween = k.flag("tween", true);
            using P = TemplateTimeline::Property;
            // Tracks hold plain numbers, so visible becomes 1 or 0; an unset property stays empty
            // and is skipped below.
            std::pair<P, std::optional<double>> values[] = {
                {P::X, p.x}, {P::Y, p.y}, {P::ScaleX, p.scaleX}, {P::ScaleY, p.scaleY}, {P::Rotation, p.rotation},
                {P::Alpha, p.alpha},
                {P::Visible, p.visible ? std::optional<double>(*p.visible ? 1 : 0) : std::nullopt}};
            bool any = false;
            for (auto& [prop, v] : values) {
                if (!v) continue;
                any = true;
                auto& track = tracks[{target, prop}];
                track.target = target;
                track.property = prop;
                // Two keys for the same child, property and frame would leave the value ambiguous.
                // Keys for different properties of one child on the same frame are fine, as they
                // land in different tracks.
                for (const auto& key : track.keys)
                    if (key.frame == n) k.fail("'" + target + "' already has a key for this property on frame " + std::to_string(n));
                track.keys.push_back({n, *v, tween});
            }
            // A key that only names its target, or adds just a tween flag, would change nothing,
            // so it is reported as a mistake.
            if (!any) k.fail("sets nothing (give x, y, scale, scaleX, scaleY, rotation, alpha or visible)");
        }
    }
    // A track without a key on frame 1 starts from the child as it is drawn, so a single key
    // later on means "move there from where it is".
    std::vector<TemplateTimeline::Track> list;
    for (auto& [key, track] : tracks) {
        bool hasFirst = false;
        for (const auto& k : track.keys) hasFirst = hasFirst || k.frame == 1;
        if (!hasFirst) {
            // Never null after the search: a track exists only for a target that was found among
            // these children. With duplicate names the first child counts, as in findChildDef.
            const NodeDef* child = nullptr;
            for (const auto& c : clip.children)
                if (c.name == track.target && !child) child = &c;
            const PropertySet& p = child->props;
            using P = TemplateTimeline::Property;
            // Unset properties take the value of an untouched display object: position and
            // rotation 0, scale and alpha 1, visible.
            double v = 0;
            switch (track.property) {
                case P::X: v = p.x.value_or(0); break;
                case P::Y: v = p.y.value_or(0); break;
                case P::ScaleX: v = p.scaleX.value_or(1); break;
                case P::ScaleY: v = p.scaleY.value_or(1); break;
                case P::Rotation: v = p.rotation.value_or(0); break;
                case P::Alpha: v = p.alpha.value_or(1); break;
                case P::Visible: v = p.visible.value_or(true) ? 1 : 0; break;
            }
            // The added key tweens. A child written at x 40 with a single key of x 100 on frame 10
            // gets x 40 on frame 1 and moves to 100; without this key its starting point would be
            // lost.
            track.keys.insert(track.keys.begin(), {1, v, true});
        }
        // The track is moved out of the map, which is not read again after this loop.
        list.push_back(std::move(track));
    }
    return std::make_shared<TemplateTimeline>(total ? total : lastFrame, std::move(labels), std::move(list),
                                              t.flag("loop", true));
}

// Fills a clip in two steps: the loop parses the children and only remembers the timeline, then
// the timeline is parsed against the finished list of children. It serves template roots, clips
// and sprites; a sprite passes false and gets no timeline.
void parseClipBody(const Elem& e, ClipDef& clip, bool timelineAllowed) {
    const RawElement* timeline = nullptr;
    for (const auto& c : e.raw().children) {
        if (c.tag == "timeline") {
            if (!timelineAllowed)
                throw AssetError(e.file(), c.line, "a <sprite> has no timeline (use <clip>)");
            if (timeline) throw AssetError(e.file(), c.line, "only one <timeline> per clip");
            timeline = &c;
            continue;
        }
        clip.children.push_back(parseNode(c, e.file(), e.ctx()));
    }
    if (!timeline) return;
    // <timeline use="name"/> takes a named timeline of the library (shared by similar clips).
    if (const RawAttribute* use = timeline->attribute("use")) {
        // The use attribute must stand alone: a length, a loop flag or frames beside it would
        // compete with those of the shared timeline.
        if (timeline->attributes.size() != 1 || !timeline->children.empty())
            throw AssetError(e.file(), timeline->line, "<timeline use=...> takes nothing else");
        // Definitions of all files in the load are collected before any template is parsed, so the
        // timeline may be defined further down or in another file. The tag is checked as well,
        // since colours, styles and other definitions share the same set of names.
        auto it = e.ctx().lib.definitions.find(use->value);
        if (it == e.ctx().lib.definitions.end() || it->second->element.tag != "timeline")
            throw AssetError(e.file(), use->line, "<timeline>: unknown timeline '" + use->value + "'");
        try {
            // The shared timeline is parsed anew for each clip that uses it, because its targets
            // and the values added on frame 1 depend on that clip's children. It carries its own
            // file name, so errors point at the definition.
            clip.timeline = parseTimeline(Elem(it->second->element, it->second->file, e.ctx()), clip);
        } catch (const AssetError& err) {
            // The fault may lie with either side: name both places.
            std::string what = err.what();
            throw AssetError(e.file(), use->line, "<timeline use=\"" + use->value + "\">: " +
                                                      what.substr(what.find(": ") + 2) + " (at " + err.file + ":" +
                                                      std::to_string(err.line) + ")");
        }
        return;
    }
    // A name here would suggest that other clips can use this timeline, but lookups go to the
    // library's definitions, where an inline one is not entered.
    if (timeline->attribute("name"))
        throw AssetError(e.file(), timeline->line, "a named <timeline> belongs directly in <library>");
    clip.timeline = parseTimeline(Elem(*timeline, e.file(), e.ctx()), clip);
}

// ============================================================================================
// 3. Library files: definitions, sounds, templates
// ============================================================================================

bool isDefinition(const std::string& tag) {
    // Must agree with the kinds that checkDefinition handles: a tag added here alone would fall
    // into its last branch and be treated as a style.
    return tag == "color" || tag == "linear" || tag == "radial" || tag == "shadow" || tag == "style" ||
           tag == "timeline";
}

/// Parses a definition once with a unit box, so that mistakes show even when it is unused.
void checkDefinition(const Definition& def, const Ctx& ctx) {
    Elem e(def.element, def.file, ctx);
    const std::string& tag = def.element.tag;
    if (tag == "color") {
        static constexpr std::array<std::string_view, 2> attrs = {"name", "value"};
        e.allow(attrs);
        e.noChildren();
        if (!e.has("value")) e.fail("needs a 'value' attribute");
        // The colour itself is not needed; the call is made for the error it throws on a bad
        // value.
        resolveColor(e, "value", 0);
    } else if (tag == "linear" || tag == "radial") {
        // The real box is known only where the gradient is used, so a box of 1 by 1 and full alpha
        // stand in for it.
        gradientFill(e, {0, 0, 1, 1}, 1);
    } else if (tag == "shadow") {
        parseShadow(e);
    } else if (tag == "timeline") {
        // Checked where it is used: its targets are the children of the clip that uses it.
    } else {
        e.noChildren();  // a style is a bag of attributes; the style chain was resolved by Elem
    }
}

// An empty path stays empty, which loadSounds depends on to recognise assets without a folder on
// disk.
std::filesystem::path folderOf(const std::filesystem::path& dir) {
    // "a/b/" and "a/b" both name the folder a/b.
    return (dir / "").parent_path();
}

void loadSounds(const SourceFile& src, const Ctx& ctx, LibraryContents& into) {
    // Sound files are named relative to the folder above the library folder: "game/assets/library"
    // gives "game/assets", and a bare "library" gives an empty path.
    std::filesystem::path assetDir = folderOf(src.baseDir).parent_path();
    for (const auto& c : src.root.children) {
        if (c.tag != "sound") continue;
        Elem e(c, src.name, ctx);
        static constexpr std::array<std::string_view, 2> attrs = {"name", "file"};
        e.allow(attrs);
        e.noChildren();
        std::string name = e.required("name"), file = e.required("file");
        if (!isInsideFolder(file)) e.fail("'" + file + "' must be a relative path inside the asset folder");
        // The map also holds the sounds of earlier loads, so a name must be unique across the
        // whole library and not just within this file.
        if (into.sounds.count(name)) e.fail("the sound '" + name + "' is defined twice");
        // A package's own assets (no folder on disk) keep the name that the back end's file
        // streams open them by; a folder's are made absolute, whatever the working folder becomes.
        std::error_code ec;
        // The error code overload does not throw; should the absolute path not be found, the next
        // line falls back to the joined path.
        auto path = assetDir.empty() ? std::filesystem::path(file) : std::filesystem::absolute(assetDir / file, ec);
        into.sounds[name] = (ec ? assetDir / file : path).lexically_normal();
    }
}

void loadTemplates(const SourceFile& src, const Ctx& ctx, LibraryContents& into, std::vector<std::string>& added) {
    for (const auto& c : src.root.children) {
        if (c.tag != "template") continue;
        Elem e(c, src.name, ctx);
        static constexpr std::array<std::string_view, 1> attrs = {"name"};
        e.allow(attrs);
        auto def = std::make_shared<TemplateDef>();
        def->name = e.required("name");
        def->pos = {src.name, c.line};
        // The position kept in each template lets the error name both places, even when the first
        // definition came from an earlier load.
        if (auto it = into.templates.find(def->name); it != into.templates.end())
            e.fail("the template '" + def->name + "' is already defined at " + it->second->pos.file + ":" +
                   std::to_string(it->second->pos.line));
        // The root of a template is an ordinary clip body, so it may have a timeline of its own.
        parseClipBody(e, def->root, true);
        into.templates[def->name] = def;
        // Records which templates are new, so that checkReferences starts from these and not from
        // the whole library.
        added.push_back(def->name);
    }
}

// ============================================================================================
// 4. Reference checks across templates
// ============================================================================================

using TemplateMap = std::map<std::string, std::shared_ptr<const TemplateDef>>;

// Visits the instances written in this clip and in clips nested inside it, in document order. It
// does not step into the templates that those instances name; checkReferences does that itself,
// and so can notice a cycle.
void forEachInstance(const ClipDef& clip, const std::function<void(const NodeDef&, const InstanceDef&)>& fn) {
    for (const auto& n : clip.children) {
        if (auto* inst = std::get_if<InstanceDef>(&n.body)) fn(n, *inst);
        else if (auto* c = std::get_if<ClipDef>(&n.body)) forEachInstance(*c, fn);
    }
}

// Walks the graph of templates depth first from each new one, then checks labels and paths in a
// second pass. That order is needed: the second pass looks templates up with at() and follows
// instances, relying on every reference being known to exist and free of cycles.
void checkReferences(const TemplateMap& templates, const std::vector<std::string>& added) {
    // Every referenced template exists; no template contains itself; nesting stays bounded.
    enum class Mark { None, Open, Done };
    // A name looked up for the first time gets the zero value, so None has to remain the first
    // enumerator.
    std::map<std::string, Mark> marks;
    std::map<std::string, int> heights;  // instance levels below each checked template
    std::map<std::string, long> nodes;   // display nodes one instance of it makes
    std::function<int(const TemplateDef&, int)> visit = [&](const TemplateDef& t, int depth) {
        // Open means that the template is on the path being walked right now, Done that its whole
        // subtree has been checked and measured.
        marks[t.name] = Mark::Open;
        int height = 0;
        forEachInstance(t.root, [&](const NodeDef& n, const InstanceDef& inst) {
            auto it = templates.find(inst.templateName);
            if (it == templates.end())
                throw AssetError(n.pos.file, n.pos.line, "<instance>: unknown template '" + inst.templateName + "'");
            Mark m = marks[inst.templateName];
            // Meeting an open template closes a loop: if A holds B and B holds A, the walk from A
            // finds A still open inside B. Instantiating it would never end.
            if (m == Mark::Open)
                throw AssetError(n.pos.file, n.pos.line, "<instance>: template '" + inst.templateName +
                                                             "' would contain itself (through '" + t.name + "')");
            // A finished template is not walked again, so its known height takes the place of the
            // walk. At depth 30, an instance of a template with height 2 reaches 30 + 1 + 2 = 33
            // and is refused; a height of 1 gives 32 and passes.
            int below = m == Mark::Done ? heights[inst.templateName] : 0;
            if (depth + 1 + below > MAX_TEMPLATE_NESTING)
                throw AssetError(n.pos.file, n.pos.line, "<instance>: templates nested more than " +
                                                             std::to_string(MAX_TEMPLATE_NESTING) + " deep");
            // For an unvisited template the levels below are checked as the walk goes down, so the
            // recursion itself cannot pass the nesting limit either.
            if (m == Mark::None) below = visit(*it->second, depth + 1);
            height = std::max(height, below + 1);
        });
        marks[t.name] = Mark::Done;
        heights[t.name] = height;
        // Every template it holds is counted by now; counts saturate just above the limit.
        std::function<long(const ClipDef&)> count = [&](const ClipDef& clip) {
            // An instance counts as one node plus the nodes of its template, so a template with
            // three children, one of them an instance of a template with 10 nodes, makes 13. The
            // root clip itself is not counted.
            long n = 0;
            for (const auto& c : clip.children) {
                n += 1;
                if (auto* inner = std::get_if<ClipDef>(&c.body)) n += count(*inner);
                if (auto* inst = std::get_if<InstanceDef>(&c.body)) n += nodes[inst->templateName];
                // Capping after each child keeps the sum small however many instances are
                // repeated, while one above the limit is still enough to trigger the error.
                n = std::min(n, MAX_TEMPLATE_NODES + 1);
            }
            return n;
        };
        nodes[t.name] = count(t.root);
        if (nodes[t.name] > MAX_TEMPLATE_NODES)
            throw AssetError(t.pos.file, t.pos.line, "<template>: '" + t.name + "' would make more than " +
                                                         std::to_string(MAX_TEMPLATE_NODES) + " display nodes");
        return height;
    };
    for (const auto& name : added)
        if (marks[name] == Mark::None) visit(*templates.at(name), 0);

    // Overrides name existing descendants; instance frame labels exist.
    for (const auto& name : added) {
        // Unlike the first pass, this looks only at the new templates: the older ones went through
        // the same check when they were loaded.
        forEachInstance(templates.at(name)->root, [&](const NodeDef& n, const InstanceDef& inst) {
            const TemplateDef& t = *templates.at(inst.templateName);
            if (n.props.frame && !isFrameNumber(*n.props.frame)) {
                bool known = false;
                if (t.root.timeline)
                    for (const auto& l : t.root.timeline->labels()) known = known || l.name == *n.props.frame;
                if (!known)
                    throw AssetError(n.pos.file, n.pos.line, "<instance>: template '" + t.name +
                                                                 "' has no frame labelled '" + *n.props.frame + "'");
            }
            for (const auto& set : inst.overrides) {
                // Follows the path one step at a time from the template's root. For "panel/title"
                // the first step finds panel, childrenOf gives the clip that holds its children,
                // and the second step looks for title there.
                const ClipDef* clip = &t.root;
                size_t start = 0;
                while (true) {
                    size_t slash = set.path.find('/', start);
                    std::string step = set.path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
                    // The clip is null when the step before ended at a leaf such as a text, so a
                    // path that goes on below it fails. Empty steps, as in "a//b" or after a
                    // trailing slash, match no child and fail too.
                    const NodeDef* child = clip ? findChildDef(*clip, step, templates) : nullptr;
                    if (!child)
                        throw AssetError(set.pos.file, set.pos.line, "<set>: template '" + t.name + "' has no child at '" +
                                                                         set.path + "'");
                    if (slash == std::string::npos) break;
                    clip = childrenOf(*child, templates);
                    start = slash + 1;
                }
            }
        });
    }
}

}  // namespace

// The pointer refers to storage owned by the node or by the template map, so it is valid only as
// long as they are. An unknown template gives null, just as a leaf does.
const ClipDef* childrenOf(const NodeDef& node, const TemplateMap& templates) {
    if (auto* c = std::get_if<ClipDef>(&node.body)) return c;
    if (auto* inst = std::get_if<InstanceDef>(&node.body)) {
        auto it = templates.find(inst->templateName);
        return it == templates.end() ? nullptr : &it->second->root;
    }
    return nullptr;
}

const NodeDef* findChildDef(const ClipDef& clip, const std::string& name, const TemplateMap&) {
    // An empty name never matches, so children without a name cannot be addressed; among children
    // of the same name the first wins.
    for (const auto& c : clip.children)
        if (c.name == name && !name.empty()) return &c;
    return nullptr;
}

void loadSources(const std::vector<SourceFile>& files, LibraryContents& into) {
    // Pass 1: definitions of every file, so that a file may use another file's palette.
    for (const auto& src : files) {
        // The structure of every root is checked in this pass, so the second one can skip tags
        // that are not its own without reporting them.
        if (src.root.tag != "library")
            throw AssetError(src.name, src.root.line, "the root element must be <library>, not <" + src.root.tag + ">");
        if (!src.root.attributes.empty())
            throw AssetError(src.name, src.root.attributes.front().line, "<library> takes no attributes");
        if (src.root.textLine) throw AssetError(src.name, src.root.textLine, "unexpected text inside <library>");
        for (const auto& c : src.root.children) {
            if (c.tag == "sound" || c.tag == "template") continue;
            if (!isDefinition(c.tag)) {
                static constexpr std::array<std::string_view, 8> kinds = {"color", "linear", "radial", "shadow",
                                                                          "style", "timeline", "sound", "template"};
                throw AssetError(src.name, c.line, "unknown element <" + c.tag +
                                                       "> (expected color, linear, radial, shadow, style, timeline, "
                                                       "sound or template)" + suggestion(c.tag, {kinds}));
            }
            // Pass 2 reads the name attribute of each definition without testing it again, so it
            // has to be proved present and not empty here.
            const RawAttribute* name = c.attribute("name");
            if (!name || name->value.empty()) throw AssetError(src.name, c.line, "<" + c.tag + "> needs a 'name' attribute");
            // All kinds of definition share one set of names: a colour and a gradient cannot both
            // be called "sky".
            if (auto it = into.definitions.find(name->value); it != into.definitions.end())
                throw AssetError(src.name, c.line, "'" + name->value + "' is already defined at " + it->second->file + ":" +
                                                       std::to_string(it->second->element.line));
            // The element and the file name are copied, so a definition outlives the source file
            // it came from and can serve later loads.
            into.definitions[name->value] = std::make_shared<Definition>(Definition{c, src.name});
        }
    }
    // Pass 2: check the definitions, then read sounds and templates.
    std::vector<std::string> added;
    for (const auto& src : files) {
        // The context pairs the library as filled so far with this file's own folder and reader,
        // so that images are looked for beside the file that names them.
        Ctx ctx{into, src.baseDir, src.readBeside};
        for (const auto& c : src.root.children)
            if (isDefinition(c.tag)) checkDefinition(*into.definitions.at(c.attribute("name")->value), ctx);
        loadSounds(src, ctx, into);
        loadTemplates(src, ctx, into, added);
    }
    // Runs after the last file, so a template may hold an instance of one that is defined in a
    // later file.
    checkReferences(into.templates, added);
}

}  // namespace platform
