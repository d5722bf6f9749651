// App services: open an external address, quit, and log lines; headless builds record the first two.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace crumble::App {

// Opens an address (a store page, a web page). Recorded; a window build also hands it on.
void OpenURL(const std::string& address);
// Asks the app to end. Recorded; the window build's handler ends its frame loop.
void Quit();
// A plain log line (the same as Log::Line).
void Log(const std::string& text);

const std::vector<std::string>& OpenedAddresses();
bool quitRequested();

// What really opens addresses and quits (none: record only).
void SetOpenHandler(std::function<void(const std::string&)> handler);
void SetQuitHandler(std::function<void()> handler);
// Back to start: nothing recorded, no handlers.
void Reset();

}  // namespace crumble::App
