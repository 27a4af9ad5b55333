// The headless runner's parser, its built-in commands, the display dump and name-based clicks.
#include "platform/headless/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "base/Text.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/events/Event.h"
#include "platform/geom/SizeText.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/runtime/Runtime.h"

namespace platform {

namespace {

// Turns lines of text into calls on the runtime, the stage and the device, and reports the display
// tree as JSON. run() splits a line into a ScriptCommand, execute() looks its name up in mCommands
// and checks the word count, and the handler stored there does the work. Failures travel as
// exceptions up to run(), which prints the first one and stops. The stage's pointer position
// carries over from line to line, and mQuit is how a handler tells run() to end. The local helpers
// write and resolve slash-joined paths made of names and "#index" segments.
constexpr int DEFAULT_DRAG_STEPS = 8;
/// The touch point of `tap-name`: the first finger, as a phone numbers it.
constexpr int TAP_FINGER = 0;
/// The largest side of a `shot` window (an 8K screen), so that a typo cannot ask for gigabytes.
constexpr int MAX_SHOT_SIDE = 8192;

/// "Ctrl+Shift+Tab" as the key "Tab" with Ctrl and Shift held. Only the four modifier names
/// count as prefixes, so "Keypad +" and "+" stay keys of their own.
std::pair<std::string, KeyModifiers> parseKeyChord(std::string text) {
    KeyModifiers held;
    // Each prefix includes its plus sign, and the member pointer beside it picks the flag to set.
    static const std::pair<const char*, bool KeyModifiers::*> PREFIXES[] = {
        {"Shift+", &KeyModifiers::shift}, {"Ctrl+", &KeyModifiers::ctrl},
        {"Alt+", &KeyModifiers::alt}, {"Cmd+", &KeyModifiers::command}};
    // Passes repeat until one removes nothing, so modifiers may come in any order.
    // "Ctrl+Shift+Tab" loses "Ctrl+" in the first pass and "Shift+" in the second; the third finds
    // nothing and leaves "Tab".
    for (bool found = true; found;) {
        found = false;
        for (const auto& [prefix, flag] : PREFIXES) {
            const std::string p = prefix;
            // The text must be longer than the prefix, so that a key always remains: "Ctrl++"
            // gives "+" with Ctrl held, while "Shift+" alone stays a key with nothing held.
            if (text.size() > p.size() && text.compare(0, p.size(), p) == 0) {
                held.*flag = true;
                text.erase(0, p.size());
                found = true;
            }
        }
    }
    return {text, held};
}

std::string trim(const std::string& s) { return std::string(base::trim(s)); }

// Extraction skips runs of white space, so no word is ever empty and a blank text gives an empty
// list. The size of this list is what execute() holds against a command's limits.
std::vector<std::string> splitWords(const std::string& s) {
    std::vector<std::string> words;
    std::istringstream in(s);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Fixed-point with at most three decimals and no trailing zeros, so dumps are stable text.
std::string jsonNumber(double v) {
    // JSON has no literal for infinity or NaN; printing them would make the whole dump unparsable.
    if (!std::isfinite(v)) return "null";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The zero stripping stops at the decimal point, so zeros of the whole part survive: 100.000
    // becomes "100." and then "100", and 2.500 becomes "2.5".
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.0004 prints as "-0.000" and is stripped to "-0"; it must read the
    // same as a true zero.
    if (s == "-0") s = "0";
    return s;
}

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    // The bytes are taken as unsigned so that those of multi-byte UTF-8 characters (0x80 and up)
    // do not turn negative, pass the control character test below and get escaped; they are copied
    // through unchanged.
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += char(c);
                }
        }
    }
    return out + "\"";
}

// A node's segment in a path: its name, or "#index" when it has none.
std::string segmentOf(const DisplayObject& node, int index) {
    // The index is the node's present position among its siblings, so "#2" may mean another node
    // once children are added, removed or reordered.
    return node.name().empty() ? "#" + std::to_string(index) : node.name();
}

std::shared_ptr<DisplayObject> childBySegment(const DisplayObjectContainer& parent,
                                              const std::string& segment) {
    // A '#' followed by anything is read as an index and is not tried as a name; a lone "#" is
    // still looked up by name.
    if (segment.size() > 1 && segment[0] == '#') {
        int index = -1;
        auto [end, ec] = std::from_chars(segment.data() + 1, segment.data() + segment.size(), index);
        // The number must reach the end of the segment: for "#12x" parsing stops at the x, and the
        // result is null rather than child 12.
        if (ec != std::errc() || end != segment.data() + segment.size()) return nullptr;
        return parent.getChildAt(index);
    }
    return parent.getChildByName(segment);
}

// Follows the segments down one level at a time and gives null at the first that does not match.
// An empty list also gives null, not the base itself.
std::shared_ptr<DisplayObject> resolveFrom(const DisplayObjectContainer& base,
                                           const std::vector<std::string>& segments) {
    std::shared_ptr<DisplayObject> node;
    const DisplayObjectContainer* parent = &base;
    for (const auto& seg : segments) {
        if (!parent) return nullptr;
        node = childBySegment(*parent, seg);
        if (!node) return nullptr;
        // A node that is no container leaves this null. That is fine for the last segment, but a
        // further one then ends the search at the top of the loop.
        parent = dynamic_cast<const DisplayObjectContainer*>(node.get());
    }
    return node;
}

// The path the dump gives a node, from the stage down.
std::string pathOf(const DisplayObject& node) {
    // The climb collects segments from the node upwards, so they are joined in reverse. It stops
    // at the object without a parent, which gets no segment: the stage itself has an empty path,
    // and the unnamed third child of "menu" gives "menu/#2".
    std::vector<std::string> parts;
    for (const DisplayObject* n = &node; n->parent(); n = n->parent())
        parts.push_back(segmentOf(*n, n->parent()->getChildIndex(n)));
    std::string path;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
    return path;
}

// Visible itself and through every ancestor: only then is a node drawn and hit.
bool shown(const DisplayObject& node) {
    for (const DisplayObject* n = &node; n; n = n->parent())
        if (!n->visible()) return false;
    return true;
}

// Climbs from the node, so the cost is its depth and not the size of the ancestor's subtree. A
// null node gives false.
bool isAncestorOrSelf(const DisplayObject* ancestor, const DisplayObject* node) {
    for (const DisplayObject* n = node; n; n = n->parent())
        if (n == ancestor) return true;
    return false;
}

void dumpNode(const DisplayObject& node, const Stage& stage, const std::string& path, bool first,
              std::string& out) {
    // Bounds are measured in the stage's coordinates, the same ones the pointer commands take, so
    // numbers from a dump can be used in a script.
    Rectangle b = node.getBounds(&stage);
    // The separator goes before an entry and not after it, which avoids a trailing comma that JSON
    // forbids.
    out += first ? "\n    {" : ",\n    {";
    out += "\"path\": " + jsonString(path);
    out += ", \"kind\": " + jsonString(node.kind());
    out += ", \"name\": " + jsonString(node.name());
    out += ", \"bounds\": {\"x\": " + jsonNumber(b.x) + ", \"y\": " + jsonNumber(b.y) +
           ", \"width\": " + jsonNumber(b.width) + ", \"height\": " + jsonNumber(b.height) + "}";
    // "visible" is the node's own flag and "shown" also counts its ancestors: a visible child of a
    // hidden parent has true here and false there.
    out += std::string(", \"visible\": ") + (node.visible() ? "true" : "false");
    out += std::string(", \"shown\": ") + (shown(node) ? "true" : "false");
    out += ", \"alpha\": " + jsonNumber(node.alpha());
    // The frame keys exist for clips only, as "text" does for text fields, so a reader of the dump
    // must treat them as optional.
    if (auto* clip = dynamic_cast<const MovieClip*>(&node)) {
        out += ", \"frame\": " + std::to_string(clip->currentFrame());
        out += ", \"totalFrames\": " + std::to_string(clip->totalFrames());
        out += ", \"label\": " + jsonString(clip->currentLabel());
    }
    if (auto* field = dynamic_cast<const TextField*>(&node)) out += ", \"text\": " + jsonString(field->text());
    out += "}";
}

// Writes each parent before its children, in child order. `first` is one flag shared by the whole
// recursion, so only the very first node of the dump goes without a comma. A non-empty prefix must
// end in '/'.
void dumpTree(const DisplayObjectContainer& parent, const Stage& stage, const std::string& prefix,
              bool& first, std::string& out) {
    const auto& children = parent.children();
    for (size_t i = 0; i < children.size(); ++i) {
        const auto& child = *children[i];
        std::string path = prefix + segmentOf(child, int(i));
        dumpNode(child, stage, path, first, out);
        first = false;
        if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&child)) dumpTree(*c, stage, path + "/", first, out);
    }
}

}  // namespace

// ---- ScriptCommand ----

double ScriptCommand::number(size_t i) const {
    // at() throws for an index past the last word, and run() reports that like any other failed
    // command.
    const std::string& a = args.at(i);
    double v = 0;
    auto [end, ec] = std::from_chars(a.data(), a.data() + a.size(), v);
    // The whole word must be a number, so "1.5px" is refused. from_chars also accepts "inf" and
    // "nan", which the last test keeps away from coordinates and times.
    if (ec != std::errc() || end != a.data() + a.size() || !std::isfinite(v))
        throw ScriptError(name + ": '" + a + "' is not a number");
    return v;
}

int ScriptCommand::integer(size_t i, int min) const {
    const std::string& a = args.at(i);
    int v = 0;
    auto [end, ec] = std::from_chars(a.data(), a.data() + a.size(), v);
    // "2.5" is refused because parsing stops at the point, and a value too large for int fails
    // through the error code with the same message.
    if (ec != std::errc() || end != a.data() + a.size())
        throw ScriptError(name + ": '" + a + "' is not a whole number");
    if (v < min) throw ScriptError(name + ": " + a + " is below " + std::to_string(min));
    return v;
}

std::optional<std::string> ScriptCommand::optional(size_t i) const {
    if (i < args.size()) return args[i];
    return std::nullopt;
}

// ---- ScriptRunner ----

ScriptRunner::ScriptRunner(Runtime& runtime, HeadlessDevice& device, std::ostream& out, std::ostream& err)
    : mRuntime(runtime), mDevice(device), mOut(out), mErr(err) {
    // The built-ins are in place before the constructor returns, so a caller that registers one of
    // their names afterwards replaces the built-in.
    registerBuiltins();
}

ScriptRunner::~ScriptRunner() = default;

void ScriptRunner::registerCommand(const std::string& name, const std::string& usage, int minArgs,
                                   int maxArgs, Handler handler) {
    mCommands[name] = Command{usage, minArgs, maxArgs, std::move(handler)};
}

bool ScriptRunner::hasCommand(const std::string& name) const {
    return mCommands.count(name) != 0;
}

void ScriptRunner::registerBuiltins() {
    // The handlers keep this reference and `this`, so they are valid only while the runner stays
    // where it is and the runtime keeps the same stage object.
    Stage& stage = mRuntime.stage();
    registerCommand("tick", "tick N", 1, 1, [this](const ScriptCommand& c) {
        stepTicks(mRuntime, mDevice, c.integer(0));
    });
    registerCommand("wait", "wait MS", 1, 1, [this](const ScriptCommand& c) {
        double ms = c.number(0);
        // number() lets negative values through because coordinates need them, so the sign is
        // checked here.
        if (ms < 0) throw ScriptError("wait: " + c.args[0] + " is negative");
        waitMs(mRuntime, mDevice, ms);
    });
    registerCommand("press", "press X Y", 2, 2, [this, &stage](const ScriptCommand& c) {
        // Both numbers are parsed before any input is sent, so a bad Y leaves the stage untouched.
        double x = c.number(0), y = c.number(1);
        pointerTo(x, y);
        stage.handlePointerDown(x, y);
    });
    registerCommand("move", "move X Y", 2, 2, [&stage](const ScriptCommand& c) {
        // Goes straight to the stage, so a move to the pointer's present position is still
        // delivered, unlike in pointerTo().
        stage.handlePointerMove(c.number(0), c.number(1));
    });
    registerCommand("release", "release X Y", 2, 2, [this, &stage](const ScriptCommand& c) {
        double x = c.number(0), y = c.number(1);
        pointerTo(x, y);
        stage.handlePointerUp(x, y);
    });
    registerCommand("click", "click X Y", 2, 2, [this, &stage](const ScriptCommand& c) {
        double x = c.number(0), y = c.number(1);
        pointerTo(x, y);
        // No tick runs between the press and the release; a script that needs time to pass while
        // the button is held uses `press`, `tick` and `release`.
        stage.handlePointerDown(x, y);
        stage.handlePointerUp(x, y);
    });
    registerCommand("drag", "drag X1 Y1 X2 Y2 [STEPS]", 4, 5, [this, &stage](const ScriptCommand& c) {
        double x1 = c.number(0), y1 = c.number(1), x2 = c.number(2), y2 = c.number(3);
        // The minimum of 1 keeps the division by steps below defined.
        int steps = c.args.size() > 4 ? c.integer(4, 1) : DEFAULT_DRAG_STEPS;
        pointerTo(x1, y1);
        stage.handlePointerDown(x1, y1);
        // Starts at 1 because the press already covers the starting point. Dragging from 0,0 to
        // 80,40 in 8 steps moves to 10,5, then 20,10, and so on to 80,40, where the button is
        // released.
        for (int i = 1; i <= steps; ++i) {
            double t = double(i) / steps;
            stage.handlePointerMove(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
        }
        stage.handlePointerUp(x2, y2);
    });
    registerCommand("touch", "touch begin|move|end ID X Y", 4, 4, [&stage](const ScriptCommand& c) {
        static const std::map<std::string, const char*> TYPES = {
            {"begin", TouchEvent::TOUCH_BEGIN}, {"move", TouchEvent::TOUCH_MOVE}, {"end", TouchEvent::TOUCH_END}};
        auto type = TYPES.find(c.args[0]);
        if (type == TYPES.end()) throw ScriptError("touch: '" + c.args[0] + "' is not begin, move or end");
        // The ID is any whole number from 0, so lines with different IDs can interleave several
        // fingers. ID 0 is also the one `tap-name` uses.
        stage.handleTouch(type->second, c.integer(1), c.number(2), c.number(3));
    });
    registerCommand("click-name", "click-name PATH", 1, 1, [this](const ScriptCommand& c) {
        clickNode(c.args[0]);
    });
    registerCommand("tap-name", "tap-name PATH", 1, 1, [this](const ScriptCommand& c) {
        tapNode(c.args[0]);
    });
    registerCommand("type", "type TEXT", 1, -1, [&stage](const ScriptCommand& c) {
        // Takes `rest` and not the words, so that spaces inside the text survive; those at its
        // ends were trimmed by run().
        stage.handleTextInput(c.rest);
    });
    registerCommand("key", "key [Shift+|Ctrl+|Alt+|Cmd+]...NAME", 1, -1, [&stage](const ScriptCommand& c) {
        // Uses `rest` because key names may hold spaces: "Ctrl+Keypad +" becomes the key "Keypad
        // +" with Ctrl held.
        auto [key, held] = parseKeyChord(c.rest);
        stage.handleKeyDown(key, held);
        stage.handleKeyUp(key, held);
    });
    registerCommand("wheel", "wheel DX DY [X Y]", 2, 4, [this, &stage](const ScriptCommand& c) {
        // The registered limits of 2 to 4 words let three through, so that case is refused here.
        if (c.args.size() == 3) throw ScriptError("wheel: give both X and Y, or neither");
        // The wheel call carries distances only, so the pointer must be moved first. Without X and
        // Y the wheel turns at the pointer's present position.
        if (c.args.size() == 4) pointerTo(c.number(2), c.number(3));
        stage.handleWheel(c.number(0), c.number(1));
    });
    registerCommand("activate", "activate", 0, 0, [this](const ScriptCommand&) {
        mRuntime.application().handleActivate();
    });
    registerCommand("deactivate", "deactivate", 0, 0, [this](const ScriptCommand&) {
        mRuntime.application().handleDeactivate();
    });
    registerCommand("resize", "resize W H", 2, 2, [this, &stage](const ScriptCommand& c) {
        int w = c.integer(0, 1), h = c.integer(1, 1);
        // A desktop's window changes size; on a phone the surface is the screen.
        if (mDevice.config().windowSize) mDevice.config().windowSize = Point{double(w), double(h)};
        else mDevice.config().screenResolution = Point{double(w), double(h)};
        // The device's size is set before this call, so code that asks for it while handling the
        // resize gets the new one.
        stage.handleResize(w, h);
    });
    // The device turned in the hand: the application may refuse; a turn it takes that puts the
    // screen on its other side swaps the screen's sides and raises the resize notice.
    registerCommand("turn", "turn default|rotatedLeft|rotatedRight|upsideDown", 1, 1,
                    [this, &stage](const ScriptCommand& c) {
        using O = StageOrientationEvent;
        const std::string& after = c.args[0];
        if (after != O::DEFAULT && after != O::ROTATED_LEFT && after != O::ROTATED_RIGHT && after != O::UPSIDE_DOWN)
            throw ScriptError("turn: '" + after + "' is not default, rotatedLeft, rotatedRight or upsideDown");
        if (mDevice.config().windowSize)
            throw ScriptError("turn: a desktop's window does not turn (start with --device phone or tablet)");
        // Must be read before the stage is told of the turn, which may change its orientation.
        const bool wasSideways = O::isSideways(stage.orientation());
        if (!stage.handleOrientationChanging(after) || wasSideways == O::isSideways(after)) return;
        Point& screen = mDevice.config().screenResolution;
        // The new point is built from both old values before it is assigned: a 400 by 800 screen
        // becomes 800 by 400.
        screen = Point{screen.y, screen.x};
        stage.handleResize(screen.x, screen.y);
    });
    registerCommand("shot", "shot FILE [WxH [X Y W H]]", 1, 6, [&stage](const ScriptCommand& c) {
        std::optional<std::pair<int, int>> window;
        if (auto size = c.optional(1)) {
            window = parseWindowSize(*size);
            if (!window || window->first > MAX_SHOT_SIDE || window->second > MAX_SHOT_SIDE) {
                throw ScriptError("shot: the window size must be WxH, each 1 to " + std::to_string(MAX_SHOT_SIDE) +
                                  ", not " + *size);
            }
        }
        // Three to five words pass the registered limits but would leave the part incomplete; they
        // are refused before anything is rendered.
        if (c.args.size() != 1 && c.args.size() != 2 && c.args.size() != 6)
            throw ScriptError("shot: a part of the window is X Y W H, all four");
        BitmapDataPtr image = renderStage(stage, window);
        if (c.args.size() == 6) {
            // A part of the window's picture, pixel for pixel.
            const int x = c.integer(2, 0), y = c.integer(3, 0), w = c.integer(4, 1), h = c.integer(5, 1);
            // The part may touch the right and bottom edges: in a picture 100 wide, X 60 with W 40
            // fits and W 41 does not.
            if (x + w > image->width() || y + h > image->height())
                throw ScriptError("shot: the part " + std::to_string(w) + "x" + std::to_string(h) + " at " +
                                  std::to_string(x) + "," + std::to_string(y) + " leaves the picture");
            auto part = std::make_shared<BitmapData>(w, h, false);
            // Shifting the picture by -x, -y puts the part's top left corner at 0,0; whatever
            // falls outside the smaller bitmap is cut off.
            part->draw(Bitmap(image, false), Matrix::translation(-x, -y));
            image = part;
        }
        if (!image->savePng(c.args[0])) throw ScriptError("shot: cannot write " + c.args[0]);
    });
    registerCommand("dump", "dump [FILE]", 0, 1, [this](const ScriptCommand& c) {
        emit(c, 0, dumpJson());
    });
    // The scripted ad network: switched on before start-up reaches the ads, then driven.
    registerCommand("ads", "ads network on|off | fill on|off | present | dismiss", 1, 2,
                    [this](const ScriptCommand& c) {
        ScriptedAds& ads = mDevice.headlessAds();
        const std::string& what = c.args[0];
        if (what == "present" || what == "dismiss") {
            // The limit of two words is there for the on|off forms, so the single-word forms check
            // their own count.
            if (c.args.size() != 1) throw ScriptError("ads " + what + " takes no further word");
            if (what == "present") ads.presentScreen();
            else ads.dismissScreen();
            return;
        }
        if ((what != "network" && what != "fill") || c.args.size() != 2 ||
            (c.args[1] != "on" && c.args[1] != "off"))
            throw ScriptError("ads: expected network on|off, fill on|off, present or dismiss");
        const bool on = c.args[1] == "on";
        if (what == "network") ads.setSupported(on);
        else ads.setFill(on);
    });
    // The next open-file dialog's answer: a file (relative to the working folder), "cancel", or
    // "none": the device has no dialog to show.
    registerCommand("open-file", "open-file PATH|cancel|none", 1, -1, [this](const ScriptCommand& c) {
        // `rest` keeps paths with spaces whole. A file that is really called "cancel" or "none"
        // can be given as "./cancel" or "./none".
        if (c.rest == "cancel") mDevice.scriptOpenFile(std::nullopt);
        else if (c.rest == "none") mDevice.scriptNoOpenDialog();
        else mDevice.scriptOpenFile(std::filesystem::path(c.rest));
    });
    // The text a paste (Ctrl+V) takes, as another program would have copied it.
    registerCommand("clipboard", "clipboard TEXT", 1, -1,
                    [this](const ScriptCommand& c) { mDevice.setClipboardText(c.rest); });
    registerCommand("quit", "quit", 0, 0, [this](const ScriptCommand&) {
        mRuntime.application().exit();
        // run() looks at this flag after the handler returns, skips the remaining lines and
        // returns the application's own exit status.
        mQuit = true;
    });
    // The window's close button: the application may ask first, and goes on when it does.
    registerCommand("close", "close", 0, 0, [this](const ScriptCommand&) {
        mRuntime.application().requestClose();
        // The script ends only if the application is really exiting. Otherwise the next line runs,
        // and can answer the question the application put up.
        if (mRuntime.application().exiting()) mQuit = true;
    });
}

void ScriptRunner::pointerTo(double x, double y) {
    Stage& stage = mRuntime.stage();
    // An exact match sends nothing, so clicking twice at one point gives a single move. The
    // position is read from the stage, not remembered here, so moves made by other commands count
    // too.
    if (stage.pointer() != Point{x, y}) stage.handlePointerMove(x, y);
}

int ScriptRunner::run(std::istream& in, const std::string& sourceName) {
    // Cleared so that the same runner can take another script after one that ended in `quit`.
    mQuit = false;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::string body = trim(text);
        // Skipped lines still advance the counter, so reported line numbers match the source. Only
        // a '#' at the start of a line makes a comment; in "click-name #0" it belongs to the path.
        if (body.empty() || body[0] == '#') continue;
        ScriptCommand cmd;
        cmd.source = sourceName;
        cmd.line = line;
        // For "type a  b" the name is "type", `rest` is "a  b" with both spaces, and the words are
        // "a" and "b". A line with no white space is all name.
        size_t split = body.find_first_of(" \t");
        cmd.name = body.substr(0, split);
        cmd.rest = split == std::string::npos ? "" : trim(body.substr(split));
        cmd.args = splitWords(cmd.rest);
        try {
            execute(cmd);
        } catch (const std::exception& e) {
            mErr << sourceName << ":" << line << ": " << e.what() << "\n";
            return 1;
        }
        // The game itself may end the application (its quit button): the run ends with it.
        if (mQuit || mDevice.quitRequested()) return mRuntime.application().exitStatus();
    }
    // Running out of lines gives 0 without asking the application for its exit status.
    return 0;
}

int ScriptRunner::runFile(const std::string& path) {
    if (path == "-") return run(std::cin, "<stdin>");
    std::ifstream in(path);
    if (!in) {
        mErr << path << ": cannot open the script\n";
        return 1;
    }
    return run(in, path);
}

void ScriptRunner::execute(const ScriptCommand& cmd) {
    auto it = mCommands.find(cmd.name);
    if (it == mCommands.end()) throw ScriptError("unknown command '" + cmd.name + "'");
    const Command& c = it->second;
    int n = int(cmd.args.size());
    // Once this has passed, a handler may index its first minArgs words without testing for them.
    if (n < c.minArgs) throw ScriptError(cmd.name + ": missing arguments (usage: " + c.usage + ")");
    if (c.maxArgs >= 0 && n > c.maxArgs)
        throw ScriptError(cmd.name + ": too many arguments (usage: " + c.usage + ")");
    c.handler(cmd);
}

void ScriptRunner::emit(const ScriptCommand& cmd, size_t fileArg, const std::string& text) {
    if (fileArg >= cmd.args.size()) {
        // Flushed at once, so a program reading the output has the text before the next command
        // runs.
        mOut << text << std::flush;
        return;
    }
    const std::string& file = cmd.args[fileArg];
    // Binary mode keeps each "\n" a single byte on Windows too, so dumps are the same on all
    // platforms.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // The flush is part of the test because a buffered write can seem to succeed and fail only
    // when the data is handed to the system.
    if (!out.write(text.data(), std::streamsize(text.size())) || !out.flush())
        throw ScriptError(cmd.name + ": cannot write " + file);
}

std::string ScriptRunner::dumpJson() const {
    const Stage& stage = mRuntime.stage();
    std::string out = "{\n  \"stage\": {";
    out += "\"width\": " + jsonNumber(stage.stageWidth());
    out += ", \"height\": " + jsonNumber(stage.stageHeight());
    out += ", \"frameRate\": " + jsonNumber(stage.frameRate());
    out += ", \"timeMs\": " + jsonNumber(mDevice.milliseconds());
    out += ", \"ticks\": " + std::to_string(mRuntime.tickCount());
    out += std::string(", \"fullscreen\": ") + (mDevice.isFullscreen() ? "true" : "false");
    out += ", \"orientation\": " + jsonString(stage.orientation());
    out += "},\n  \"nodes\": [";
    bool first = true;
    // Starts with the stage's children, so the stage has no entry among the nodes, and the empty
    // prefix gives paths without a leading slash.
    dumpTree(stage, stage, "", first, out);
    // With no nodes at all the list closes on the same line, as "[]".
    out += first ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

std::shared_ptr<DisplayObject> ScriptRunner::findNode(const std::string& path) const {
    std::vector<std::string> segments;
    std::string seg;
    std::istringstream in(path);
    while (std::getline(in, seg, '/')) {
        // A leading or doubled slash gives an empty segment, so "/menu" and "menu//play" find
        // nothing.
        if (seg.empty()) return nullptr;
        segments.push_back(seg);
    }
    // getline yields no empty last segment for "menu/", so the trailing slash needs its own test.
    // The empty check comes first because back() is undefined on an empty string.
    if (segments.empty() || path.back() == '/') return nullptr;
    const Stage& stage = mRuntime.stage();
    // A path that fits from the stage wins over any shortcut. With "menu" inside an unnamed root,
    // "#0/menu" is found here and plain "menu" only in the search below.
    if (auto node = resolveFrom(stage, segments)) return node;
    // The application root usually has no name of its own: look below each stage child,
    // topmost first, as that is the one a player sees.
    const auto& roots = stage.children();
    // Walks backwards because later children are drawn over earlier ones.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (auto* c = dynamic_cast<const DisplayObjectContainer*>(it->get()))
            if (auto node = resolveFrom(*c, segments)) return node;
    return nullptr;
}

Point ScriptRunner::reachableCentre(const std::string& command, const std::string& path) const {
    auto node = findNode(path);
    if (!node) throw ScriptError(command + ": no node at " + path);
    // Checks the ancestors too, so a node inside a hidden container is refused even if its own
    // flag is set.
    if (!shown(*node)) throw ScriptError(command + ": " + path + " is not visible");
    const Stage& stage = mRuntime.stage();
    Rectangle b = node->getBounds(&stage);
    if (b.isEmpty()) throw ScriptError(command + ": " + path + " has no area to click");
    // Bounds at 10,20 of size 100 by 40 give the point 60,40.
    double x = b.x + b.width / 2, y = b.y + b.height / 2;
    // A player cannot reach what something else covers; say so instead of pressing it.
    DisplayObject* target = stage.hitTarget(x, y);
    // Either direction of kinship will do: the hit may land on something inside the node, such as
    // a button's label, or on a container that takes the input for it. A sibling lying on top is
    // neither and counts as cover.
    if (!target || !(isAncestorOrSelf(node.get(), target) || isAncestorOrSelf(target, node.get()))) {
        std::string over = target ? pathOf(*target) : std::string("nothing");
        throw ScriptError(command + ": " + path + " is covered at (" + jsonNumber(x) + ", " + jsonNumber(y) +
                          ") by " + over);
    }
    return {x, y};
}

void ScriptRunner::clickNode(const std::string& path) {
    // Throws before any input is sent, so a failed click leaves the pointer and the stage as they
    // were.
    const Point at = reachableCentre("click-name", path);
    Stage& stage = mRuntime.stage();
    pointerTo(at.x, at.y);
    stage.handlePointerDown(at.x, at.y);
    stage.handlePointerUp(at.x, at.y);
}

void ScriptRunner::tapNode(const std::string& path) {
    const Point at = reachableCentre("tap-name", path);
    Stage& stage = mRuntime.stage();
    // Sends touches only and skips pointerTo(), so the mouse position is not set from here.
    stage.handleTouch(TouchEvent::TOUCH_BEGIN, TAP_FINGER, at.x, at.y);
    stage.handleTouch(TouchEvent::TOUCH_END, TAP_FINGER, at.x, at.y);
}

}  // namespace platform
