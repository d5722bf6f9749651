// App services: open an external address, share a line of text, quit, and log lines; headless builds record them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace crumble::App {

// Opens an address (a store page, a web page). Recorded; a window build also hands it on.
// False when the handler could open nothing (no browser, no store app) or the address is empty.
bool OpenURL(const std::string& address);
// How a shared text went out: through the platform's share sheet, onto the clipboard, only into
// the record (no handler: headless), or not at all; PENDING while the platform is still at it
// (a browser's clipboard write finishes later).
enum class SHARE_RESULT { SHEET, COPIED, RECORDED, FAILED, PENDING };
// Shares a line of text (the win popup's boast). Recorded; a window build's handler hands it to
// the browser's share sheet or the clipboard.
SHARE_RESULT Share(const std::string& text);
// How the last share ended; PENDING until the platform settles it with SettleShare.
SHARE_RESULT LastShareResult();
// The platform's word on a PENDING share (ignored when none is pending).
void SettleShare(SHARE_RESULT result);
// Asks the app to end. Recorded; the window build's handler ends its frame loop.
void Quit();
// A plain log line (the same as Log::Line).
void Log(const std::string& text);

const std::vector<std::string>& OpenedAddresses();
const std::vector<std::string>& SharedTexts();
bool quitRequested();

// What really opens addresses and quits (none: record only).
void SetOpenHandler(std::function<bool(const std::string&)> handler);
void SetQuitHandler(std::function<void()> handler);
void SetShareHandler(std::function<SHARE_RESULT(const std::string&)> handler);
// Back to start: nothing recorded, no handlers.
void Reset();

}  // namespace crumble::App
