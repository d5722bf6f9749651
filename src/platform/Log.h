// Log lines with a level and a category: kept in memory so tests can read them, and written to
// standard error when the filter lets them through. The filter is "category:level" pairs
// ("save:debug,ads:info", "*" for every category), from CRUMBLE_LOG or SetFilter; by default only
// warnings and errors are written, so the game and the tools stay quiet.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace crumble::Log {

enum class LOG_LEVEL { ERROR = 0, WARNING = 1, INFO = 2, DEBUG = 3 };

void Write(LOG_LEVEL level, std::string_view category, const std::string& text);
inline void Error(std::string_view category, const std::string& text) { Write(LOG_LEVEL::ERROR, category, text); }
inline void Warning(std::string_view category, const std::string& text) { Write(LOG_LEVEL::WARNING, category, text); }
inline void Info(std::string_view category, const std::string& text) { Write(LOG_LEVEL::INFO, category, text); }
inline void Debug(std::string_view category, const std::string& text) { Write(LOG_LEVEL::DEBUG, category, text); }
// A warning of the category "game": what something that went wrong says.
void Line(const std::string& text);

// Every kept line, oldest first (all levels; the filter only decides what is written out).
const std::vector<std::string>& Lines();
// The kept lines of one category.
std::vector<std::string> LinesOf(std::string_view category);
void Clear();
// Whether some kept line contains `text`.
bool Contains(const std::string& text);

// Sets which lines are written to standard error. False (and the filter unchanged) when the text
// names an unknown level; `problem` then says which.
bool SetFilter(std::string_view spec, std::string* problem = nullptr);
// Whether a line of this level and category would be written.
bool Enabled(LOG_LEVEL level, std::string_view category);
// Tests and tools silence standard error altogether; lines are still kept.
void SetEcho(bool echo);

}  // namespace crumble::Log
