// Log lines kept in memory per thread (one game per thread) and filtered to standard error.
#include "platform/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

namespace crumble::Log {
namespace {

// Each line goes into a store belonging to the calling thread, whatever its level, and only then
// do the echo switch and the process-wide filter decide whether it also reaches standard error.
// Queries and Clear work on the calling thread's store alone. The filter is guarded by its mutex
// and takes in the environment the first time a level is checked, unless SetFilter came first.
constexpr std::size_t kMaxLines = 10000;  // a long session must not grow without bound

struct Kept {
    std::vector<std::string> texts;
    std::vector<std::string> categories;  // beside texts, line for line
};
Kept& Store() {
    static thread_local Kept kept;
    return kept;
}

// The filter is a process setting: every game's lines pass through the same one.
struct Filter {
    std::mutex mutex;
    std::map<std::string, LOG_LEVEL, std::less<>> byCategory;
    LOG_LEVEL otherwise = LOG_LEVEL::WARNING;
    bool read = false;  // CRUMBLE_LOG taken in
};
Filter& TheFilter() {
    static Filter f;
    return f;
}
std::atomic<bool> echoLines = true;

bool ParseLevel(std::string_view name, LOG_LEVEL& out) {
    static constexpr std::pair<std::string_view, LOG_LEVEL> kNames[] = {{"error", LOG_LEVEL::ERROR},
                                                                        {"warning", LOG_LEVEL::WARNING},
                                                                        {"info", LOG_LEVEL::INFO},
                                                                        {"debug", LOG_LEVEL::DEBUG}};
    for (auto& [n, level] : kNames)
        if (n == name) {
            out = level;
            return true;
        }
    return false;
}

// Builds the new filter in locals and moves it into `into` only after the whole spec has parsed,
// so a bad level leaves the old filter whole. "save:debug,ads" puts both categories at DEBUG and
// leaves the rest at WARNING. A category named twice keeps its last level, and an empty spec
// restores the defaults.
bool Parse(std::string_view spec, Filter& into, std::string* problem) {
    std::map<std::string, LOG_LEVEL, std::less<>> byCategory;
    LOG_LEVEL otherwise = LOG_LEVEL::WARNING;
    while (!spec.empty()) {
        const auto comma = spec.find(',');
        std::string_view item = spec.substr(0, comma);
        spec = comma == std::string_view::npos ? std::string_view{} : spec.substr(comma + 1);
        if (item.empty()) continue;
        const auto colon = item.find(':');
        const std::string_view category = item.substr(0, colon);
        const std::string_view levelName = colon == std::string_view::npos ? "debug" : item.substr(colon + 1);
        LOG_LEVEL level;
        if (!ParseLevel(levelName, level)) {
            if (problem)
                *problem = "unknown log level \"" + std::string(levelName) + "\" (error, warning, info or debug)";
            return false;
        }
        if (category == "*")
            otherwise = level;
        else
            byCategory[std::string(category)] = level;
    }
    into.byCategory = std::move(byCategory);
    into.otherwise = otherwise;
    return true;
}

// Takes CRUMBLE_LOG in once; called with the filter's mutex held.
void ReadEnvironment(Filter& f) {
    if (f.read) return;
    // Set before parsing, so a malformed variable is reported once and the defaults then stand.
    f.read = true;
    if (const char* spec = std::getenv("CRUMBLE_LOG"); spec && *spec) {
        std::string problem;
        // Printed directly, since Write would come back to Enabled and lock the mutex already held
        // here.
        if (!Parse(spec, f, &problem)) std::fprintf(stderr, "CRUMBLE_LOG: %s\n", problem.c_str());
    }
}

}  // namespace

bool Enabled(LOG_LEVEL level, std::string_view category) {
    Filter& f = TheFilter();
    std::lock_guard lock(f.mutex);
    ReadEnvironment(f);
    auto it = f.byCategory.find(category);
    // A higher number means more detail: a limit of INFO (2) lets through 0, 1 and 2 but not DEBUG
    // (3).
    return level <= (it != f.byCategory.end() ? it->second : f.otherwise);
}

void Write(LOG_LEVEL level, std::string_view category, const std::string& text) {
    Kept& kept = Store();
    if (kept.texts.size() >= kMaxLines) {
        // Drops the oldest 5000 lines in one go, so the costly shift is not paid on every write.
        // Both vectors are cut alike to keep their indexes paired.
        kept.texts.erase(kept.texts.begin(), kept.texts.begin() + kMaxLines / 2);
        kept.categories.erase(kept.categories.begin(), kept.categories.begin() + kMaxLines / 2);
    }
    kept.texts.push_back(text);
    kept.categories.emplace_back(category);
    // Echo is tested first, so a silenced program neither takes the lock nor reads the environment
    // here.
    if (echoLines && Enabled(level, category)) std::fprintf(stderr, "%s\n", text.c_str());
}

void Line(const std::string& text) { Write(LOG_LEVEL::WARNING, "game", text); }

// The reference is to the live store: later writes and Clear on this thread change what it shows.
const std::vector<std::string>& Lines() { return Store().texts; }

std::vector<std::string> LinesOf(std::string_view category) {
    const Kept& kept = Store();
    std::vector<std::string> out;
    for (std::size_t i = 0; i < kept.texts.size(); ++i)
        if (kept.categories[i] == category) out.push_back(kept.texts[i]);
    return out;
}

void Clear() {
    Store().texts.clear();
    Store().categories.clear();
}

bool Contains(const std::string& text) {
    for (auto& l : Store().texts)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

bool SetFilter(std::string_view spec, std::string* problem) {
    Filter& f = TheFilter();
    std::lock_guard lock(f.mutex);
    f.read = true;  // an explicit filter wins over the environment
    return Parse(spec, f, problem);
}

void SetEcho(bool echo) { echoLines = echo; }

}  // namespace crumble::Log
