// The file-chooser portal over libdbus: one private connection to the session bus a dialog.
#include "platform/sdl/dialogs/PortalFileChooser.h"

#include <dbus/dbus.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "platform/sdl/dialogs/PortalProtocol.h"

namespace platform::dialogs {

namespace {

/// The portal may be started by the first call to it; the dialog itself is not waited for here.
constexpr int CALL_TIMEOUT_MS = 10000;
/// How long one wait for the bus lasts before `waiting` runs again.
constexpr int WAIT_STEP_MS = 40;

/// A DBusError that frees itself.
class BusError {
public:
    // libdbus needs the structure initialised before a call can fill it. Freeing one that was
    // never set does nothing, so the destructor needs no check.
    BusError() { dbus_error_init(&mError); }
    ~BusError() { dbus_error_free(&mError); }
    BusError(const BusError&) = delete;
    BusError& operator=(const BusError&) = delete;
    DBusError* get() { return &mError; }
    bool isSet() const { return dbus_error_is_set(&mError); }
    std::string text() const {
        // The readable message is preferred; the error's D-Bus name stands in when the message is
        // missing or empty.
        if (mError.message && *mError.message) return mError.message;
        return mError.name ? mError.name : "unknown error";
    }

private:
    DBusError mError;
};

struct MessageUnref {
    // unique_ptr does not call its deleter for null, so a failed call can be held in a Message and
    // simply tested.
    void operator()(DBusMessage* m) const { dbus_message_unref(m); }
};
using Message = std::unique_ptr<DBusMessage, MessageUnref>;

/// A private connection to the session bus, closed when it goes.
class Bus {
public:
    Bus() = default;
    Bus(const Bus&) = delete;
    Bus& operator=(const Bus&) = delete;
    ~Bus() {
        // A private connection has to be closed before its last reference is dropped, whereas a
        // shared one must not be closed by its user. This also cleans up when open() connected but
        // could not register.
        if (!mConnection) return;
        dbus_connection_close(mConnection);
        dbus_connection_unref(mConnection);
    }

    /// Connects and registers; false with `error` set when there is no bus to reach.
    bool open(std::string& error) {
        const std::string address = portal::sessionBusAddress();
        if (address.empty()) {
            error = "there is no session bus";
            return false;
        }
        BusError e;
        mConnection = dbus_connection_open_private(address.c_str(), e.get());
        if (!mConnection) {
            error = e.text();
            return false;
        }
        // With this on, libdbus would end the whole process when the bus goes away. Off, the loss
        // reaches awaitResponse, which turns it into a failed choice.
        dbus_connection_set_exit_on_disconnect(mConnection, FALSE);
        // The bus accepts no other calls before registration, and this step gives the connection
        // the unique name that uniqueName() returns.
        if (!dbus_bus_register(mConnection, e.get())) {
            error = e.text();
            return false;
        }
        return true;
    }
    DBusConnection* get() const { return mConnection; }
    std::string uniqueName() const {
        const char* name = dbus_bus_get_unique_name(mConnection);
        return name ? name : "";
    }
    /// The reply to `message`, or null with `error` set.
    Message call(DBusMessage* message, std::string& error) {
        BusError e;
        // Signals that arrive while this blocks are not lost: they stay in the connection's queue
        // until awaitResponse pops them.
        DBusMessage* reply = dbus_connection_send_with_reply_and_block(mConnection, message, CALL_TIMEOUT_MS, e.get());
        if (!reply) error = e.text();
        return Message(reply);
    }
    bool addMatch(const std::string& rule, std::string& error) {
        BusError e;
        // Because an error is passed, this waits for the bus to confirm, so the rule is in force
        // when the function returns true.
        dbus_bus_add_match(mConnection, rule.c_str(), e.get());
        if (e.isSet()) error = e.text();
        return !e.isSet();
    }

private:
    DBusConnection* mConnection = nullptr;
};

/// libdbus takes only valid UTF-8 in strings (it stops the program on anything else).
const char* utf8(const std::string& text) { return dbus_validate_utf8(text.c_str(), nullptr) ? text.c_str() : ""; }

void appendString(DBusMessageIter* into, const std::string& text) {
    // Invalid text is sent as an empty string. The pointer needs a variable of its own because
    // libdbus takes the address of the value, which for a string is the address of a char pointer.
    const char* s = utf8(text);
    dbus_message_iter_append_basic(into, DBUS_TYPE_STRING, &s);
}

/// The call's options, an a{sv} written entry by entry.
class Options {
public:
    // The array stays open from here until the destructor. Nothing else may be appended to `args`
    // meanwhile, and the message may be sent only after this object is gone.
    explicit Options(DBusMessageIter* args) : mArgs(args) {
        dbus_message_iter_open_container(mArgs, DBUS_TYPE_ARRAY, "{sv}", &mDict);
    }
    ~Options() { dbus_message_iter_close_container(mArgs, &mDict); }
    Options(const Options&) = delete;
    Options& operator=(const Options&) = delete;

    void add(const char* key, const std::string& value) {
        entry(key, "s", [&](DBusMessageIter* v) { appendString(v, value); });
    }
    // A string literal passed as the value would pick this overload, since a pointer converts to
    // bool before it converts to std::string. Text must therefore arrive as a std::string.
    void add(const char* key, bool value) {
        entry(key, "b", [&](DBusMessageIter* v) {
            // D-Bus booleans are 32 bits wide in memory, so passing the address of a C++ bool
            // would make libdbus read beyond it.
            dbus_bool_t b = value ? TRUE : FALSE;
            dbus_message_iter_append_basic(v, DBUS_TYPE_BOOLEAN, &b);
        });
    }
    /// A path as the portal takes a folder: its bytes and a NUL.
    void addPath(const char* key, const std::filesystem::path& path) {
        entry(key, "ay", [&](DBusMessageIter* v) {
            // File names need not be valid UTF-8, so the bytes go out unchanged instead of through
            // appendString. "/home/a" has 7 characters and is sent as 8 bytes, the last being the
            // NUL that c_str() guarantees.
            const std::string& text = path.native();
            const char* bytes = text.c_str();
            DBusMessageIter array;
            dbus_message_iter_open_container(v, DBUS_TYPE_ARRAY, "y", &array);
            dbus_message_iter_append_fixed_array(&array, DBUS_TYPE_BYTE, &bytes, static_cast<int>(text.size() + 1));
            dbus_message_iter_close_container(v, &array);
        });
    }
    /// Each filter a (name, [(0, glob pattern)]).
    void addFilters(const char* key, const std::vector<FileFilter>& filters) {
        // The containers opened below must nest just as this signature says: an array of structs,
        // each holding a name and an array of structs with a number and a pattern. Each is closed
        // before its parent, in the reverse order of opening.
        entry(key, "a(sa(us))", [&](DBusMessageIter* v) {
            DBusMessageIter list;
            dbus_message_iter_open_container(v, DBUS_TYPE_ARRAY, "(sa(us))", &list);
            for (const auto& filter : filters) {
                DBusMessageIter one, patterns;
                // libdbus wants a null signature for structs and dictionary entries, as their type
                // follows from what is put in them. Arrays and variants must state theirs.
                dbus_message_iter_open_container(&list, DBUS_TYPE_STRUCT, nullptr, &one);
                appendString(&one, filter.name);
                dbus_message_iter_open_container(&one, DBUS_TYPE_ARRAY, "(us)", &patterns);
                for (const auto& pattern : filter.patterns) {
                    DBusMessageIter glob;
                    dbus_uint32_t kind = 0;  // 0: a glob pattern, 1: a MIME type
                    dbus_message_iter_open_container(&patterns, DBUS_TYPE_STRUCT, nullptr, &glob);
                    dbus_message_iter_append_basic(&glob, DBUS_TYPE_UINT32, &kind);
                    appendString(&glob, pattern);
                    dbus_message_iter_close_container(&patterns, &glob);
                }
                dbus_message_iter_close_container(&one, &patterns);
                dbus_message_iter_close_container(&list, &one);
            }
            dbus_message_iter_close_container(v, &list);
        });
    }

private:
    // Writes one dictionary entry, the key followed by a variant. `value` gets the open variant
    // and must append exactly one complete value of the type in `signature`, closing any container
    // it opens itself.
    template <class Value>
    void entry(const char* key, const char* signature, Value value) {
        DBusMessageIter e, v;
        dbus_message_iter_open_container(&mDict, DBUS_TYPE_DICT_ENTRY, nullptr, &e);
        dbus_message_iter_append_basic(&e, DBUS_TYPE_STRING, &key);
        dbus_message_iter_open_container(&e, DBUS_TYPE_VARIANT, signature, &v);
        value(&v);
        dbus_message_iter_close_container(&e, &v);
        dbus_message_iter_close_container(&mDict, &e);
    }

    DBusMessageIter* mArgs;
    DBusMessageIter mDict;
};

/// A token of this process's own for the request's path.
std::string nextToken() {
    // In process 4321 the first token is "wordsearch4321_1" and the next "wordsearch4321_2". Only
    // letters, digits and underscores are used, as the token becomes part of an object path.
    static std::atomic<unsigned> counter{0};
    return "wordsearch" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
}

std::string responseRule(const std::string& path) {
    // Naming the path limits the rule to a single request, so responses to other requests do not
    // match it.
    return std::string("type='signal',interface='") + portal::REQUEST + "',member='Response',path='" + path + "'";
}

/// The "uris" of a Response's results (an a{sv}), or nullopt when the answer has another shape.
std::optional<std::vector<std::string>> urisOf(DBusMessageIter* results) {
    // The order of the tests matters: an element type may be asked for only once the value is
    // known to be an array.
    if (dbus_message_iter_get_arg_type(results) != DBUS_TYPE_ARRAY ||
        dbus_message_iter_get_element_type(results) != DBUS_TYPE_DICT_ENTRY)
        return std::nullopt;
    std::vector<std::string> uris;
    DBusMessageIter entries;
    dbus_message_iter_recurse(results, &entries);
    for (; dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&entries)) {
        DBusMessageIter entry, variant;
        dbus_message_iter_recurse(&entries, &entry);
        if (dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_STRING) continue;
        const char* key = nullptr;
        dbus_message_iter_get_basic(&entry, &key);
        // The key is compared before the iterator moves on to its value, so entries with other
        // keys are passed over unread.
        if (std::string_view(key) != "uris" || !dbus_message_iter_next(&entry) ||
            dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_VARIANT)
            continue;
        dbus_message_iter_recurse(&entry, &variant);
        // A "uris" of the wrong type makes the whole answer unreadable. A missing one is
        // different: the list stays empty, which answerOf takes as nothing chosen.
        if (dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_ARRAY ||
            dbus_message_iter_get_element_type(&variant) != DBUS_TYPE_STRING)
            return std::nullopt;
        DBusMessageIter strings;
        dbus_message_iter_recurse(&variant, &strings);
        for (; dbus_message_iter_get_arg_type(&strings) == DBUS_TYPE_STRING; dbus_message_iter_next(&strings)) {
            // The text belongs to the message, so it is copied into the vector before the message
            // is released.
            const char* uri = nullptr;
            dbus_message_iter_get_basic(&strings, &uri);
            uris.emplace_back(uri);
        }
    }
    return uris;
}

FileChoice failed(std::string why) { return {FileChoice::Status::Failed, {}, std::move(why)}; }

/// What a Response signal answers.
FileChoice answerOf(DBusMessage* response) {
    DBusMessageIter args;
    if (!dbus_message_iter_init(response, &args) || dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_UINT32)
        return failed("the desktop portal gave an answer without a code");
    dbus_uint32_t code = 0;
    dbus_message_iter_get_basic(&args, &code);
    // Both codes give a default FileChoice, whose status is Cancelled, so closing the dialog is
    // not shown as an error.
    if (code == static_cast<unsigned>(portal::ResponseCode::Cancelled) ||
        code == static_cast<unsigned>(portal::ResponseCode::Ended))
        return {};
    if (code != static_cast<unsigned>(portal::ResponseCode::Success))
        return failed("the desktop portal answered with code " + std::to_string(code));
    // Steps from the code to the results. If there are none, the iterator has no valid type there
    // and urisOf answers nullopt.
    dbus_message_iter_next(&args);
    const auto uris = urisOf(&args);
    if (!uris) return failed("the desktop portal gave an answer the game cannot read");
    if (uris->empty()) return {};  // nothing was chosen
    // The request asked for a single file, so only the first entry is read. A URI that does not
    // name a local file gives a failure that quotes it.
    const auto path = portal::pathFromFileUri(uris->front());
    if (!path) return failed("the chosen file is not a local file (" + uris->front() + ")");
    return {FileChoice::Status::Chosen, *path, {}};
}

/// Waits for the Response at `handle`; the portal leaving the bus, or the bus closing, ends the
/// wait too.
FileChoice awaitResponse(Bus& bus, const std::string& handle, const WhileWaiting& waiting) {
    // Each round empties the queue first, then waits for up to 40 ms of traffic, then runs
    // `waiting`. Starting with the queue matters because the answer may already have been read in
    // during the call that opened the dialog.
    for (;;) {
        while (Message message{dbus_connection_pop_message(bus.get())}) {
            DBusMessage* m = message.get();
            if (dbus_message_is_signal(m, portal::REQUEST, "Response")) {
                // A Response for another path is dropped and the wait goes on.
                const char* path = dbus_message_get_path(m);
                if (path && handle == path) return answerOf(m);
            } else if (dbus_message_is_signal(m, DBUS_INTERFACE_DBUS, "NameOwnerChanged")) {
                // The signal carries the name, its old owner and its new owner. An empty new owner
                // means that nobody holds the name any more; a direct handover to another owner
                // does not end the wait.
                const char *name = nullptr, *before = nullptr, *after = nullptr;
                if (dbus_message_get_args(m, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &before,
                                          DBUS_TYPE_STRING, &after, DBUS_TYPE_INVALID) &&
                    std::string_view(name) == portal::SERVICE && !*after)
                    return failed("the desktop portal stopped before it answered");
            } else if (dbus_message_is_signal(m, DBUS_INTERFACE_LOCAL, "Disconnected")) {
                // libdbus itself puts this signal in the queue when the connection is lost; it
                // does not come from the bus.
                return failed("the session bus closed before the desktop portal answered");
            }
        }
        // A wait that merely times out still returns true; false means that the connection is
        // closed.
        if (!dbus_connection_read_write(bus.get(), WAIT_STEP_MS))
            return failed("the session bus closed before the desktop portal answered");
        if (waiting) waiting();
    }
}

}  // namespace

bool PortalFileChooser::available() {
    Bus bus;
    std::string error;
    if (!bus.open(error)) return false;
    // Reading the interface's version tests more than the service's presence: a portal that offers
    // no file chooser replies with an error, which call() turns into null.
    Message get{dbus_message_new_method_call(portal::SERVICE, portal::OBJECT, DBUS_INTERFACE_PROPERTIES, "Get")};
    if (!get) return false;
    const char* interface = portal::FILE_CHOOSER;
    const char* property = "version";
    dbus_message_append_args(get.get(), DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &property, DBUS_TYPE_INVALID);
    const Message reply = bus.call(get.get(), error);
    if (!reply) return false;
    // Properties.Get wraps its value in a variant, so the number is one level down. Its type is
    // checked but its value is not used.
    DBusMessageIter args, variant;
    if (!dbus_message_iter_init(reply.get(), &args) || dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_VARIANT)
        return false;
    dbus_message_iter_recurse(&args, &variant);
    return dbus_message_iter_get_arg_type(&variant) == DBUS_TYPE_UINT32;
}

FileChoice PortalFileChooser::choose(const FileRequest& request, const WhileWaiting& waiting) {
    Bus bus;
    std::string error;
    if (!bus.open(error)) return failed("the desktop portal cannot be reached: " + error);
    const std::string token = nextToken();
    // The path can be worked out in advance because it is made from this connection's name and the
    // token sent below as "handle_token". That is what lets the match rule be added first.
    std::string handle = portal::requestPath(bus.uniqueName(), token);
    // Listening starts before the call, so that an answer that comes at once is not missed.
    const std::string ownerRule = std::string("type='signal',sender='") + DBUS_SERVICE_DBUS + "',interface='" +
                                  DBUS_INTERFACE_DBUS + "',member='NameOwnerChanged',arg0='" + portal::SERVICE + "'";
    if (!bus.addMatch(responseRule(handle), error) || !bus.addMatch(ownerRule, error))
        return failed("the session bus refused to pass on the answer: " + error);

    const bool save = request.mode == FileRequest::Mode::Save;
    // Both methods take the same arguments in the same order: parent window, title, options. Only
    // the options differ between saving and opening.
    Message call{dbus_message_new_method_call(portal::SERVICE, portal::OBJECT, portal::FILE_CHOOSER,
                                              save ? "SaveFile" : "OpenFile")};
    if (!call) return failed("out of memory");
    DBusMessageIter args;
    dbus_message_iter_init_append(call.get(), &args);
    appendString(&args, request.parentWindow);
    appendString(&args, request.title);
    {
        // The block is needed: its end runs the destructor that closes the options array, and the
        // message is incomplete until then.
        Options options(&args);
        options.add("handle_token", token);
        options.add("modal", true);
        if (save) {
            if (!request.suggestedName.empty()) options.add("current_name", request.suggestedName);
        } else {
            options.add("multiple", false);
            if (!request.filters.empty()) options.addFilters("filters", request.filters);
        }
        // An empty folder is left out, not sent as an empty path, which leaves the starting place
        // to the portal.
        if (!request.folder.empty()) options.addPath("current_folder", request.folder);
    }
    // The reply only names the request. The user's choice comes later as a Response signal, so the
    // call's time limit does not limit how long the dialog may stay open.
    const Message reply = bus.call(call.get(), error);
    if (!reply) return failed("the desktop portal refused the dialog: " + error);
    const char* path = nullptr;
    if (!dbus_message_get_args(reply.get(), nullptr, DBUS_TYPE_OBJECT_PATH, &path, DBUS_TYPE_INVALID))
        return failed("the desktop portal gave no request to wait for");
    // An older portal names the request itself.
    if (handle != path) {
        // Copied, since `path` points into the reply. From here on, awaitResponse compares signals
        // with this path instead of the predicted one.
        handle = path;
        if (!bus.addMatch(responseRule(handle), error))
            return failed("the session bus refused to pass on the answer: " + error);
    }
    return awaitResponse(bus, handle, waiting);
}

}  // namespace platform::dialogs
