// The per-user data folder: $XDG_DATA_HOME/crumble, else ~/.local/share/crumble.
#include "platform/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <sys/file.h>
#endif

#include <cerrno>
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
    // The writer claim: asked once per folder.
    bool claimAsked = false;
    bool claimed = false;
    int lockFd = -1;
    std::function<bool(const std::filesystem::path&)> claimHook;
};

// Takes the folder's lock without waiting. Only "held by another" refuses; a file system without
// locks (or a lock file that cannot be made) leaves the folder writable as before.
bool LockFolder(State& s) {
#ifdef __EMSCRIPTEN__
    // The browser's folder is a copy in memory per tab: a lock file would bind nothing. The
    // page claims its storage through SetClaimHook.
    (void)s;
    return true;
#else
    const std::filesystem::path file = s.path / "crumble.lock";
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        ::close(fd);
        return !taken;
    }
    s.lockFd = fd;
    return true;
#endif
}

void ForgetClaim(State& s) {
    if (s.lockFd >= 0) ::close(s.lockFd);
    s.lockFd = -1;
    s.claimAsked = false;
    s.claimed = false;
}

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
    ForgetClaim(s);
    s.path = std::move(folder);
    s.chosen = true;
    s.created = false;
}

bool ClaimWriter() {
    const std::filesystem::path folder = Path();  // chosen and created first
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.claimAsked) return s.claimed;
    s.claimAsked = true;
    s.claimed = s.claimHook ? s.claimHook(folder) : LockFolder(s);
    if (!s.claimed)
        Log::Warning("save", std::string(kAlreadyOpen) + " (" + folder.string() +
                                 "): this game plays on without saving, so it never overwrites the other's progress.");
    return s.claimed;
}

bool ReadOnly() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.claimAsked && !s.claimed;
}

void SetClaimHook(std::function<bool(const std::filesystem::path& folder)> claim) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.claimHook = std::move(claim);
}

void SetChangedHook(std::function<void()> hook) { changedHook() = std::move(hook); }

void Changed() {
    // Calling an empty std::function would throw, hence the test.
    if (changedHook()) changedHook()();
}

}  // namespace crumble::DataFolder
