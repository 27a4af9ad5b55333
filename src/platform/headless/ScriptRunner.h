// The headless runner: reads commands one a line and drives the runtime with them.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/geom/Geometry.h"

namespace platform {

class DisplayObject;
class HeadlessDevice;
class Runtime;

/// A malformed line or a command that cannot be carried out; the runner adds file and line.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One line of a script, split into words. Arguments have no quoting: words are separated by
/// white space; `rest` keeps the text after the command name as written (for `type`).
struct ScriptCommand {
    std::string source;  ///< the script's file name, "<stdin>" for standard input
    int line = 0;        ///< 1-based
    std::string name;
    std::vector<std::string> args;
    std::string rest;

    /// Argument `i` as a number; ScriptError naming it when it is not one.
    double number(size_t i) const;
    /// Argument `i` as a whole number of at least `min`; ScriptError otherwise.
    int integer(size_t i, int min = 0) const;
    /// Argument `i` when given, else nullopt.
    std::optional<std::string> optional(size_t i) const;
};

/// Reads a script and carries its commands out on the headless back end. Between commands
/// nothing happens on its own: time passes only through `tick` and `wait`, and input reaches
/// the stage through its handle* functions as the platform delivers it (a mouse moves to a
/// point before it presses or releases there).
class ScriptRunner {
public:
    using Handler = std::function<void(const ScriptCommand&)>;

    /// Output of `dump` without a file (and of extra commands using emit) goes to `out`,
    /// error messages to `err`.
    ScriptRunner(Runtime& runtime, HeadlessDevice& device, std::ostream& out, std::ostream& err);
    ~ScriptRunner();

    /// Adds (or replaces) a command. `usage` is shown in errors ("board [FILE]"); the runner
    /// refuses a line with fewer than `minArgs` or more than `maxArgs` words (-1: no limit)
    /// before the handler runs. The handler throws ScriptError for anything else wrong.
    void registerCommand(const std::string& name, const std::string& usage, int minArgs,
                         int maxArgs, Handler handler);
    bool hasCommand(const std::string& name) const;

    /// Runs every line of `in`. 0 when the script ran to its end or to `quit` (or the
    /// application asked to quit); 1 after printing "SOURCE:LINE: message" for the first bad line.
    int run(std::istream& in, const std::string& sourceName);
    /// Runs a script file, or standard input for "-". 1 when the file cannot be opened.
    int runFile(const std::string& path);

    /// Writes `text` to the file named by argument `fileArg` of `cmd`, or to the runner's output
    /// when the line has no such argument. ScriptError when the file cannot be written.
    void emit(const ScriptCommand& cmd, size_t fileArg, const std::string& text);

    /// The display tree as JSON: every node's path, kind, name, stage bounds, visibility, alpha,
    /// frame and label for clips, and text for text fields.
    std::string dumpJson() const;
    /// The node at a path of names joined by '/' ("#N" picks the N-th child, as dumps write
    /// unnamed nodes). The first name is looked for among the stage's children, then among their
    /// children, so the application root need not be named. Null when there is none.
    std::shared_ptr<DisplayObject> findNode(const std::string& path) const;
    /// Clicks the centre of the visible node at `path`; ScriptError when it is missing, hidden,
    /// empty or covered by another node.
    void clickNode(const std::string& path);
    /// The same with a finger: a touch that begins and ends at the node's centre.
    void tapNode(const std::string& path);

    Runtime& runtime() { return mRuntime; }
    HeadlessDevice& device() { return mDevice; }

private:
    struct Command {
        std::string usage;
        int minArgs;
        int maxArgs;
        Handler handler;
    };
    void registerBuiltins();
    void execute(const ScriptCommand& cmd);
    void pointerTo(double x, double y);
    /// The centre of the node at `path` when a player could press it there; ScriptError naming
    /// `command` otherwise.
    Point reachableCentre(const std::string& command, const std::string& path) const;

    Runtime& mRuntime;
    HeadlessDevice& mDevice;
    std::ostream& mOut;
    std::ostream& mErr;
    std::map<std::string, Command> mCommands;
    bool mQuit = false;
};

}  // namespace platform
