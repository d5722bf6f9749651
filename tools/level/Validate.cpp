// crumble-level validate FILE...: loads each level as the game would and says which are sound.
#include <cstdio>

#include "Command.h"

namespace crumble::leveltool {
namespace {

// Goes through all the files even after a bad one, gathering a read error or the level's faults
// into one list; an empty list makes the file sound.
int Validate(const Args& args);
const Command kValidate{
    "validate", "validate FILE...",
    "load each level as the game would; 'ok FILE' or its faults, and a warning per unknown property", Validate};

int Validate(const Args& args) {
    if (args.empty()) return UsageError(kValidate);
    int failed = 0;
    for (const auto& path : args) {
        auto file = ReadLevelFile(path);
        // A failed read becomes a single problem, so CheckLevel gets only text that was read.
        auto problems = file ? CheckLevel(file->text) : std::vector<std::string>{file.error()};
        if (problems.empty()) {
            // Warnings do not count as failures: a file with unknown properties is still ok.
            for (const auto& w : UnknownProperties(file->text))
                std::printf("warning %s: %s\n", path.c_str(), w.c_str());
            std::printf("ok %s\n", path.c_str());
            continue;
        }
        ++failed;
        for (const auto& p : problems) std::printf("error %s: %s\n", path.c_str(), p.c_str());
    }
    return failed ? 1 : 0;
}

}  // namespace
CRUMBLE_LEVEL_COMMAND(kValidate);
}  // namespace crumble::leveltool
