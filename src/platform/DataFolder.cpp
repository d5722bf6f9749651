// The per-user data folder: $XDG_DATA_HOME/crumble, else ~/.local/share/crumble.
#include "platform/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "platform/Log.h"

namespace crumble::DataFolder {

namespace {

// Works out where the app's data lives and creates that folder when Path is first called. Path and
// SetPath share one State under its mutex; a folder given to SetPath replaces the default, which
// is worked out only if none was chosen. The changed hook is kept apart from that state.
std::filesystem::path DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::filesystem::path(xdg) / "crumble";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "crumble";
    return std::filesystem::current_path() / "crumble-data";
}

struct State {
    std::mutex mutex;
    std::filesystem::path path;
    bool chosen = false;
    bool created = false;
};

std::function<void()>& changedHook() {
    static std::function<void()> hook;
    return hook;
}

State& state() {
    static State s;
    return s;
}

}  // namespace

std::filesystem::path Path() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.chosen) {
        s.path = DefaultPath();
        s.chosen = true;
    }
    if (!s.created) {
        std::error_code ec;
        std::filesystem::create_directories(s.path, ec);
        if (ec) Log::Line("Can not create the data folder " + s.path.string() + ": " + ec.message());
        // Set even after a failure, so the error is logged once and not retried until SetPath is
        // called.
        s.created = true;
    }
    return s.path;
}

void SetPath(std::filesystem::path folder) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.path = std::move(folder);
    s.chosen = true;
    s.created = false;
}

void SetChangedHook(std::function<void()> hook) { changedHook() = std::move(hook); }

void Changed() {
    // Calling an empty std::function would throw, hence the test.
    if (changedHook()) changedHook()();
}

}  // namespace crumble::DataFolder
