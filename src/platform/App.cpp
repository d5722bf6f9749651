// App services: the record of opened addresses, shared texts and quit requests, and their optional handlers.
#include "platform/App.h"

#include "platform/Log.h"

namespace crumble::App {

namespace {
struct AppState {
    std::vector<std::string> opened;
    std::vector<std::string> shared;
    bool quit = false;
    SHARE_RESULT lastShare = SHARE_RESULT::RECORDED;
    std::function<bool(const std::string&)> openHandler;
    std::function<void()> quitHandler;
    std::function<SHARE_RESULT(const std::string&)> shareHandler;
};
// Each thread gets its own state, so handlers and records set on one thread are not seen from
// another.
AppState& State() {
    static thread_local AppState state;
    return state;
}
}  // namespace

bool OpenURL(const std::string& address) {
    // Recorded before the check, so even an empty address shows in the list, though it never
    // reaches the handler.
    State().opened.push_back(address);
    if (address.empty()) return false;
    return State().openHandler ? State().openHandler(address) : true;
}

SHARE_RESULT Share(const std::string& text) {
    State().shared.push_back(text);
    // The handler's return value is stored last, so a handler that answers PENDING must call
    // SettleShare only after it has returned.
    State().lastShare = State().shareHandler ? State().shareHandler(text) : SHARE_RESULT::RECORDED;
    return State().lastShare;
}

SHARE_RESULT LastShareResult() { return State().lastShare; }

void SettleShare(SHARE_RESULT result) {
    // Only the first final result counts: after PENDING becomes COPIED, a later FAILED changes
    // nothing.
    if (State().lastShare == SHARE_RESULT::PENDING && result != SHARE_RESULT::PENDING) State().lastShare = result;
}

void Quit() {
    // Set before the handler runs, so the handler already sees quitRequested() as true.
    State().quit = true;
    if (State().quitHandler) State().quitHandler();
}

void Log(const std::string& text) { crumble::Log::Line(text); }

const std::vector<std::string>& OpenedAddresses() { return State().opened; }
const std::vector<std::string>& SharedTexts() { return State().shared; }
bool quitRequested() { return State().quit; }
void SetOpenHandler(std::function<bool(const std::string&)> handler) { State().openHandler = std::move(handler); }
void SetQuitHandler(std::function<void()> handler) { State().quitHandler = std::move(handler); }
void SetShareHandler(std::function<SHARE_RESULT(const std::string&)> handler) {
    State().shareHandler = std::move(handler);
}

// Assigns in place, so references from OpenedAddresses and SharedTexts stay valid and now show
// empty lists.
void Reset() { State() = AppState{}; }

}  // namespace crumble::App
