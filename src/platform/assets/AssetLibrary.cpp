// The asset library: loading files into templates and building fresh clip trees from them.
#include "platform/assets/AssetLibrary.h"

#include <cairo.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/assets/AssetFolder.h"
#include "platform/assets/AssetLoader.h"
#include "platform/assets/TemplateTimeline.h"

namespace platform {

namespace {

// Keeps library files as shared constant templates and builds a new display tree from them on each
// request. The load methods parse their input into source records and pass these to loadInto(),
// which replaces the library's maps only after loadSources() has returned. instantiate() looks a
// template up and lets Builder walk its definitions; a nested instance leads back to the same
// template map. findByPath() serves finished trees and also Builder itself, which uses it to find
// the nodes that an instance overrides.
std::shared_ptr<BitmapData> copyOf(const BitmapData& src) {
    auto copy = std::make_shared<BitmapData>(src.width(), src.height(), src.transparent(), 0);
    cairo_surface_flush(src.surface());
    cairo_t* cr = cairo_create(copy->surface());
    // SOURCE writes the pixels with their alpha as they are, instead of blending them over what
    // the new bitmap holds.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, src.surface(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_mark_dirty(copy->surface());
    return copy;
}

class Builder {
public:
    explicit Builder(const std::map<std::string, std::shared_ptr<const TemplateDef>>& templates)
        : mTemplates(templates) {}

    // `depth` counts templates placed inside templates, 0 for the one asked for. Clips and sprites
    // defined in place pass it on unchanged.
    std::shared_ptr<MovieClip> buildTemplate(const TemplateDef& t, int depth) const {
        auto clip = std::make_shared<MovieClip>();
        clip->setName(t.name);
        fill(*clip, t.root, depth);
        return clip;
    }

private:
    // Children go in first, so the clip already holds its whole tree when the timeline is set and
    // shows its frame. A container that is not a MovieClip gets its children only.
    void fill(DisplayObjectContainer& container, const ClipDef& def, int depth) const {
        for (const auto& child : def.children) container.addChild(build(child, depth));
        auto* clip = dynamic_cast<MovieClip*>(&container);
        if (!clip || !def.timeline) return;
        clip->setTimeline(def.timeline);  // shows frame 1
        // A timeline of several frames plays from the start, as in Flash.
        if (def.timeline->totalFrames() > 1) clip->play();
    }

    // The kind of body decides which node is made; name and properties are then set in one place
    // for every kind. For an instance the order is: the template's content, the overrides inside
    // it, then the instance's own properties.
    DisplayObjectPtr build(const NodeDef& n, int depth) const {
        DisplayObjectPtr node;
        if (auto* s = std::get_if<ShapeDef>(&n.body)) {
            auto shape = std::make_shared<Shape>();
            shape->graphics() = s->graphics;
            node = shape;
        } else if (auto* t = std::get_if<TextDef>(&n.body)) {
            auto field = std::make_shared<TextField>();
            field->setFormat(t->format);
            field->setBoxSize(t->boxW, t->boxH);
            field->setWordWrap(t->wordWrap);
            field->setMultiline(t->multiline);
            field->setType(t->type);
            field->setMaxChars(t->maxChars);
            field->setText(t->text);
            node = field;
        } else if (auto* b = std::get_if<BitmapDef>(&n.body)) {
            // Each built bitmap gets its own pixels, so drawing into one changes neither the
            // template nor other instances.
            node = std::make_shared<Bitmap>(copyOf(*b->data), b->smoothing);
        } else if (auto* inst = std::get_if<InstanceDef>(&n.body)) {
            auto it = mTemplates.find(inst->templateName);
            // The depth limit ends the recursion, which a template containing itself would
            // otherwise continue without end. An empty clip keeps `node` usable below.
            if (it == mTemplates.end() || depth >= MAX_TEMPLATE_NESTING) {
                node = std::make_shared<MovieClip>();  // the loader's checks rule this out
            } else {
                auto clip = buildTemplate(*it->second, depth + 1);
                // Overrides change this new clip only, never the shared template. They apply in
                // order, so the later of two values for one property wins; a path that leads
                // nowhere is skipped.
                for (const auto& set : inst->overrides)
                    if (auto target = findByPath(*clip, set.path)) set.props.applyTo(*target);
                node = clip;
            }
        } else if (auto* c = std::get_if<ClipDef>(&n.body)) {
            std::shared_ptr<DisplayObjectContainer> container;
            if (c->sprite) container = std::make_shared<Sprite>();
            else container = std::make_shared<MovieClip>();
            fill(*container, *c, depth);
            node = container;
        }
        // For an instance this replaces the template's name given in buildTemplate(): template
        // "button" placed as "ok" is found by paths as "ok".
        node->setName(n.name);
        // Must follow fill(): a `frame` property ends in gotoAndStop(), which stops a clip that
        // fill() has set playing.
        n.props.applyTo(*node);
        return node;
    }

    // A reference, not a copy: a Builder must not outlive the map or see it change while building.
    // instantiate() uses one only within a single expression.
    const std::map<std::string, std::shared_ptr<const TemplateDef>>& mTemplates;
};

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file.string(), 0, "cannot open the file");
    std::ostringstream ss;
    ss << in.rdbuf();
    // Only `in` is checked. An empty file sets the fail state of `ss`, not of `in`, and so gives
    // an empty string rather than an error.
    if (in.bad()) throw AssetError(file.string(), 0, "cannot read the file");
    return ss.str();
}

}  // namespace

// Writes only the properties that hold a value and leaves the others as the node has them. Those
// meant for another kind of node, such as `text` on a shape, are passed over silently.
void PropertySet::applyTo(DisplayObject& node) const {
    if (x) node.setX(*x);
    if (y) node.setY(*y);
    if (scaleX) node.setScaleX(*scaleX);
    if (scaleY) node.setScaleY(*scaleY);
    if (rotation) node.setRotation(*rotation);
    if (alpha) node.setAlpha(*alpha);
    if (visible) node.setVisible(*visible);
    if (mouseEnabled) node.setMouseEnabled(*mouseEnabled);
    if (cacheAsBitmap) node.setCacheAsBitmap(*cacheAsBitmap);
    if (mouseChildren)
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(&node)) c->setMouseChildren(*mouseChildren);
    if (auto* field = dynamic_cast<TextField*>(&node)) {
        if (text) field->setText(*text);
        if (textColor) field->setTextColor(*textColor);
    }
    if (frame)
        if (auto* clip = dynamic_cast<MovieClip*>(&node)) {
            // Digits alone are a frame number, anything else a label: "12" goes to frame 12,
            // "intro2" to the label of that name.
            bool number = frame->find_first_not_of("0123456789") == std::string::npos;
            if (number) clip->gotoAndStop(std::stoi(*frame));
            else clip->gotoAndStop(*frame);
        }
}

AssetLibrary::AssetLibrary() = default;
AssetLibrary::~AssetLibrary() = default;
AssetLibrary::AssetLibrary(AssetLibrary&&) noexcept = default;
AssetLibrary& AssetLibrary::operator=(AssetLibrary&&) noexcept = default;

namespace {

// Loads into a copy of the library's contents, so that a broken file leaves it unchanged.
void loadInto(const std::vector<SourceFile>& files, std::map<std::string, std::shared_ptr<const TemplateDef>>& templates,
              std::map<std::string, std::filesystem::path>& sounds,
              std::map<std::string, std::shared_ptr<const Definition>>& definitions) {
    // Copying the maps copies pointers, not the templates behind them. If loadSources() throws,
    // the moves below never run and the caller's maps stay as they were.
    LibraryContents work{templates, sounds, definitions};
    loadSources(files, work);
    templates = std::move(work.templates);
    sounds = std::move(work.sounds);
    definitions = std::move(work.definitions);
}

}  // namespace

// Takes the files directly in the folder whose extension is exactly ".xml", whereas load() accepts
// any case. A failure to open the folder or step through it ends the loop and is thrown after it.
void AssetLibrary::loadFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> paths;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".xml" && it->is_regular_file(ec)) paths.push_back(it->path());
    if (ec) throw AssetError(folder.string(), 0, "cannot read the folder: " + ec.message());
    // Directory iteration has no fixed order; sorting makes the load order repeatable.
    std::sort(paths.begin(), paths.end());
    std::vector<SourceFile> files;
    // Every file is parsed before loadInto() starts, so a parse error leaves the library
    // untouched. The empty last member leaves `readBeside` unset, which means images are read from
    // disk.
    for (const auto& p : paths) files.push_back({p.string(), p.parent_path(), parseXml(readFile(p), p.string()), {}});
    loadInto(files, mTemplates, mSounds, mDefinitions);
}

void AssetLibrary::load(const AssetFolder& assets) {
    static constexpr const char* FOLDER = "library";
    std::vector<SourceFile> files;
    for (const std::string& name : assets.listedIn(FOLDER, {".xml"})) {
        const std::string shown = assets.locate(name).string();
        const auto bytes = assets.read(name);
        if (!bytes) throw AssetError(shown, 0, "cannot open the file");
        SourceFile file{shown, assets.locate(FOLDER), parseXml(*bytes, shown), {}};
        // Images beside the library files come through the folder too.
        file.readBeside = [&assets](const std::string& beside) {
            // `assets` is held by reference, so this function must not be kept beyond the load.
            // For "img/a.png" it reads "library/img/a.png".
            return assets.read(std::string(FOLDER) + "/" + beside);
        };
        files.push_back(std::move(file));
    }
    loadInto(files, mTemplates, mSounds, mDefinitions);
}

void AssetLibrary::loadFile(const std::filesystem::path& file) {
    loadText(readFile(file), file.string(), file.parent_path());
}

void AssetLibrary::loadText(const std::string& xml, const std::string& fileName, const std::filesystem::path& baseDir) {
    std::vector<SourceFile> files;
    files.push_back({fileName, baseDir, parseXml(xml, fileName), {}});
    loadInto(files, mTemplates, mSounds, mDefinitions);
}

// Each call builds a separate tree, so callers can change theirs freely. An unknown name gives
// null; require() turns that into an exception.
std::shared_ptr<MovieClip> AssetLibrary::instantiate(const std::string& name) const {
    auto it = mTemplates.find(name);
    if (it == mTemplates.end()) return nullptr;
    return Builder(mTemplates).buildTemplate(*it->second, 0);
}

std::shared_ptr<MovieClip> AssetLibrary::require(const std::string& name) const {
    auto clip = instantiate(name);
    if (!clip) throw std::runtime_error("the asset library has no template '" + name + "'");
    return clip;
}

bool AssetLibrary::has(const std::string& name) const { return mTemplates.count(name) != 0; }

// Names come out sorted, in the map's key order, whatever order the files were loaded in.
std::vector<std::string> AssetLibrary::templateNames() const {
    std::vector<std::string> names;
    for (const auto& [name, def] : mTemplates) names.push_back(name);
    return names;
}

// Returns the stored path without checking that a file is there; nullopt means only that the name
// is not in the library.
std::optional<std::filesystem::path> AssetLibrary::soundFile(const std::string& name) const {
    auto it = mSounds.find(name);
    if (it == mSounds.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> AssetLibrary::soundNames() const {
    std::vector<std::string> names;
    for (const auto& [name, file] : mSounds) names.push_back(name);
    return names;
}

namespace {

/// Follows `path` from `from`; on failure `missing` is the first step not found.
std::shared_ptr<DisplayObject> walk(const DisplayObjectContainer& from, const std::string& path, std::string& missing) {
    const DisplayObjectContainer* container = &from;
    std::shared_ptr<DisplayObject> node;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        std::string step = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // `container` is null when the previous step found a node that cannot hold children, so
        // that step's successor is reported as missing. An empty step, as in "a//b" or an empty
        // path, fails too.
        node = (container && !step.empty()) ? container->getChildByName(step) : nullptr;
        if (!node) {
            missing = step;
            return nullptr;
        }
        // Only the steps before the last must be containers; the last may be any kind of node.
        if (slash == std::string::npos) return node;
        container = dynamic_cast<const DisplayObjectContainer*>(node.get());
        start = slash + 1;
    }
}

}  // namespace

std::shared_ptr<DisplayObject> findByPath(const DisplayObjectContainer& from, const std::string& path) {
    std::string missing;
    return walk(from, path, missing);
}

// The message names both the whole path and the step that failed: from "board", "panel/ok" without
// its last node reads "'board' has no 'panel/ok' (no 'ok')".
std::shared_ptr<DisplayObject> requireByPath(const DisplayObjectContainer& from, const std::string& path) {
    std::string missing;
    auto node = walk(from, path, missing);
    if (!node)
        throw std::runtime_error("'" + (from.name().empty() ? std::string("(unnamed)") : from.name()) + "' has no '" +
                                 path + "' (no '" + missing + "')");
    return node;
}

}  // namespace platform
