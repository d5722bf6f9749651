// Log lines kept in memory and echoed to standard error.
#include "platform/Log.h"

#include <atomic>
#include <cstdio>

namespace crumble::Log {
namespace {
std::vector<std::string>& Store() {
    static thread_local std::vector<std::string> lines;
    return lines;
}
std::atomic<bool> echoLines = true;       // a process setting, read by every thread
constexpr std::size_t kMaxLines = 10000;  // a long session must not grow without bound
}  // namespace

void Line(const std::string& text) {
    auto& lines = Store();
    if (lines.size() >= kMaxLines) lines.erase(lines.begin(), lines.begin() + kMaxLines / 2);
    lines.push_back(text);
    if (echoLines) std::fprintf(stderr, "%s\n", text.c_str());
}
const std::vector<std::string>& Lines() { return Store(); }
void Clear() { Store().clear(); }
bool Contains(const std::string& text) {
    for (auto& l : Store())
        if (l.find(text) != std::string::npos) return true;
    return false;
}
void SetEcho(bool echo) { echoLines = echo; }
}  // namespace crumble::Log
