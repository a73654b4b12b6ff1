// Whether a screen reader may be listening, asked before any of GTK is
// loaded: the desktop's accessibility bus says so on the session bus
// (org.a11y.Status: IsEnabled, or ScreenReaderEnabled), which the program
// asks through libdbus, loaded for that question alone. libdbus is a few
// hundred kilobytes where GTK and what it loads are tens of megabytes; and
// where no session bus is named, nothing is loaded at all.
//
// Asked not to start the accessibility bridge (NO_AT_BRIDGE=1,
// GTK_A11Y=none, as GTK takes them), the answer is no. The question never
// starts the accessibility bus where it is not running: no screen reader
// then.

#include "x11/glut_layer.h"

#include <dbus/dbus.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// How long the bus may take to answer before the program starts without it.
constexpr int answerMilliseconds = 500;

struct Dbus {
    decltype(&dbus_error_init) errorInit;
    decltype(&dbus_error_free) errorFree;
    decltype(&dbus_address_escape_value) escape;
    decltype(&dbus_free) free;
    decltype(&dbus_connection_open_private) open;
    decltype(&dbus_bus_register) hello;
    decltype(&dbus_connection_close) close;
    decltype(&dbus_connection_unref) unrefConnection;
    decltype(&dbus_message_new_method_call) newCall;
    decltype(&dbus_message_append_args) appendArguments;
    decltype(&dbus_message_set_auto_start) setAutoStart;
    decltype(&dbus_connection_send_with_reply_and_block) call;
    decltype(&dbus_message_unref) unrefMessage;
    decltype(&dbus_message_iter_init) iterate;
    decltype(&dbus_message_iter_get_arg_type) type;
    decltype(&dbus_message_iter_recurse) recurse;
    decltype(&dbus_message_iter_next) next;
    decltype(&dbus_message_iter_get_basic) basic;
};

template <typename Function> bool find(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

bool load(Dbus& dbus)
{
    void* library = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return false;
    }
    // Left loaded: where accessibility is on, GTK's bridge loads it anyway.
    return find(library, "dbus_error_init", dbus.errorInit) && find(library, "dbus_error_free", dbus.errorFree) &&
           find(library, "dbus_address_escape_value", dbus.escape) && find(library, "dbus_free", dbus.free) &&
           find(library, "dbus_connection_open_private", dbus.open) && find(library, "dbus_bus_register", dbus.hello) &&
           find(library, "dbus_connection_close", dbus.close) && find(library, "dbus_connection_unref", dbus.unrefConnection) &&
           find(library, "dbus_message_new_method_call", dbus.newCall) && find(library, "dbus_message_append_args", dbus.appendArguments) &&
           find(library, "dbus_message_set_auto_start", dbus.setAutoStart) &&
           find(library, "dbus_connection_send_with_reply_and_block", dbus.call) &&
           find(library, "dbus_message_unref", dbus.unrefMessage) && find(library, "dbus_message_iter_init", dbus.iterate) &&
           find(library, "dbus_message_iter_get_arg_type", dbus.type) && find(library, "dbus_message_iter_recurse", dbus.recurse) &&
           find(library, "dbus_message_iter_next", dbus.next) && find(library, "dbus_message_iter_get_basic", dbus.basic);
}

bool said(const char* name, const char* value) { return std::getenv(name) != nullptr && std::strcmp(std::getenv(name), value) == 0; }

// The session bus: DBUS_SESSION_BUS_ADDRESS, else the user's bus of
// XDG_RUNTIME_DIR, as libdbus finds it; never one launched for the
// question (libdbus's X11 autolaunch). Empty where there is none.
std::string sessionBusSocket()
{
    const char* named = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (named != nullptr && *named != '\0') {
        return named;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime != '/') {
        return {};
    }
    const std::string path = std::string(runtime) + "/bus";
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) ? path : std::string();
}

// Whether an a{sv} of org.a11y.Status's properties holds one that is true.
bool anyTrue(const Dbus& dbus, DBusMessage* reply)
{
    DBusMessageIter all{};
    if (dbus.iterate(reply, &all) == 0 || dbus.type(&all) != DBUS_TYPE_ARRAY) {
        return false;
    }
    DBusMessageIter entry{};
    for (dbus.recurse(&all, &entry); dbus.type(&entry) == DBUS_TYPE_DICT_ENTRY; dbus.next(&entry)) {
        DBusMessageIter field{};
        dbus.recurse(&entry, &field);
        const char* key = nullptr;
        if (dbus.type(&field) != DBUS_TYPE_STRING) {
            continue;
        }
        dbus.basic(&field, static_cast<void*>(&key));
        DBusMessageIter value{};
        if (dbus.next(&field) == 0 || dbus.type(&field) != DBUS_TYPE_VARIANT) {
            continue;
        }
        dbus.recurse(&field, &value);
        dbus_bool_t on = FALSE;
        if ((std::strcmp(key, "IsEnabled") == 0 || std::strcmp(key, "ScreenReaderEnabled") == 0) &&
            dbus.type(&value) == DBUS_TYPE_BOOLEAN) {
            dbus.basic(&value, &on);
            if (on != FALSE) {
                return true;
            }
        }
    }
    return false;
}

bool askTheBus(const Dbus& dbus, const std::string& session)
{
    std::string address = session;
    if (session.front() == '/') {
        char* escaped = dbus.escape(session.c_str());
        if (escaped == nullptr) {
            return false;
        }
        address = std::string("unix:path=") + escaped;
        dbus.free(escaped);
    }
    DBusError error{};
    dbus.errorInit(&error);
    DBusConnection* connection = dbus.open(address.c_str(), &error);
    bool enabled = false;
    if (connection != nullptr && dbus.hello(connection, &error) != 0) {
        DBusMessage* question = dbus.newCall("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "GetAll");
        const char* status = "org.a11y.Status";
        if (question != nullptr && dbus.appendArguments(question, DBUS_TYPE_STRING, &status, DBUS_TYPE_INVALID) != 0) {
            dbus.setAutoStart(question, FALSE);
            DBusMessage* reply = dbus.call(connection, question, answerMilliseconds, &error);
            if (reply != nullptr) {
                enabled = anyTrue(dbus, reply);
                dbus.unrefMessage(reply);
            }
        }
        if (question != nullptr) {
            dbus.unrefMessage(question);
        }
    }
    if (connection != nullptr) {
        dbus.close(connection);
        dbus.unrefConnection(connection);
    }
    dbus.errorFree(&error);
    return enabled;
}

} // namespace

bool screenReaderMayListen()
{
    if (said("NO_AT_BRIDGE", "1") || said("GTK_A11Y", "none")) {
        return false;
    }
    const std::string session = sessionBusSocket();
    Dbus dbus{};
    return !session.empty() && load(dbus) && askTheBus(dbus, session);
}
