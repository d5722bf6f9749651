// Plain log lines: written to standard error and kept in memory so tests can read them.
#pragma once

#include <string>
#include <vector>

namespace crumble::Log {
void Line(const std::string& text);
const std::vector<std::string>& Lines();
void Clear();
// Whether some kept line contains `text`.
bool Contains(const std::string& text);
// Tests and tools silence standard error; lines are still kept.
void SetEcho(bool echo);
}  // namespace crumble::Log
