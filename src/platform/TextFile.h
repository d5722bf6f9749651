// Reads a whole file into a string: level sources for tests, benchmarks and tools.
#pragma once

#include <filesystem>
#include <string>

namespace crumble {

// The file's bytes as they are; empty when it is missing or cannot be read (callers that must
// tell those apart check the path themselves).
std::string ReadWholeFile(const std::filesystem::path& path);

}  // namespace crumble
