// crumble-level's sub-commands: each lives in its own file and adds itself to the table with
// CRUMBLE_LEVEL_COMMAND, so a new one needs no change elsewhere.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "level/LevelFormat.h"
#include "level/LevelLoader.h"
#include "platform/Result.h"

namespace crumble::leveltool {

using Args = std::vector<std::string>;

struct Command {
    const char* name;
    const char* usage;             // "encode SRC.json OUT"
    const char* summary;           // one line for the help text
    int (*run)(const Args& args);  // args after the sub-command's name; returns the exit code
};

bool RegisterCommand(const Command& command);
const std::vector<Command>& Commands();

#define CRUMBLE_LEVEL_COMMAND_CAT2(a, b) a##b
#define CRUMBLE_LEVEL_COMMAND_CAT(a, b) CRUMBLE_LEVEL_COMMAND_CAT2(a, b)
#define CRUMBLE_LEVEL_COMMAND(...)                                                                \
    [[maybe_unused]] static const bool CRUMBLE_LEVEL_COMMAND_CAT(registered_command_, __LINE__) = \
        ::crumble::leveltool::RegisterCommand(::crumble::leveltool::Command{__VA_ARGS__})

// A level as read from a file: a readable JSON source or an encrypted level file.
struct LevelFile {
    std::string path;
    bool encrypted = false;
    std::string text;  // the JSON document (decrypted if it was encrypted)
};
Result<LevelFile> ReadLevelFile(const std::string& path);

// Loads the document as the game's first load of a run would, and checks its tileset against
// the canonical one. Empty when all is well; otherwise one line per fault.
std::vector<std::string> CheckLevel(const std::string& json);

// One line per property the game does not read, naming the nearest known property when one is
// close: a misspelled name would otherwise be ignored without a word. None for a broken document.
std::vector<std::string> UnknownProperties(const std::string& json);

// Prints "usage: crumble-level <usage>" to standard error and returns the exit code 2.
int UsageError(const Command& command);

// A whole decimal number and nothing else ("12abc", "" and "-1" for an unsigned one are refused).
template <class T>
std::optional<T> WholeNumber(const std::string& text) {
    T v{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return v;
}

}  // namespace crumble::leveltool
