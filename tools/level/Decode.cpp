// crumble-level decode LEVELFILE: prints the level document inside a level file, laid out to read.
#include <cstdio>

#include "Command.h"

namespace crumble::leveltool {
namespace {

int Decode(const Args& args);
const Command kDecode{"decode", "decode LEVELFILE", "print the JSON document of a level file", Decode};

int Decode(const Args& args) {
    if (args.size() != 1) return UsageError(kDecode);
    auto file = ReadLevelFile(args[0]);
    if (!file) {
        std::fprintf(stderr, "%s: %s\n", args[0].c_str(), file.error().c_str());
        return 1;
    }
    auto doc = ParseLevelJson(file->text);
    if (!doc) {
        // Still show what is inside, so a broken file can be looked at.
        std::fputs(file->text.c_str(), stdout);
        std::fprintf(stderr, "%s: the document is %s\n", args[0].c_str(), doc.error().c_str());
        return 1;
    }
    std::fputs(FormatLevelDocument(*doc).c_str(), stdout);
    return 0;
}

}  // namespace
CRUMBLE_LEVEL_COMMAND(kDecode);
}  // namespace crumble::leveltool
