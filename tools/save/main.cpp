// crumble-save: prints the JSON inside a save file, writes one from JSON, or says why the game would not load one.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "config/Configure.h"
#include "platform/Log.h"
#include "progress/SafeFile.h"
#include "progress/SaveFile.h"
#include "progress/SaveRecord.h"

namespace {

using namespace crumble;

int Usage() {
    std::fprintf(stderr,
                 "usage: crumble-save decode FILE        print the JSON text inside a save file\n"
                 "       crumble-save encode JSON OUT    write a save file from a JSON text the game loads (\"-\" "
                 "reads it from stdin)\n"
                 "       crumble-save check FILE         exit 0 when the game would load the file, else say why\n");
    return 2;
}

int Decode(const char* file) {
    auto bytes = SafeFile::Read(file);
    if (!bytes) {
        std::fprintf(stderr, "%s\n", bytes.error().c_str());
        return 1;
    }
    auto text = SaveFile::Decode(*bytes);
    if (!text) {
        std::fprintf(stderr, "%s: %s\n", file, text.error().c_str());
        return 1;
    }
    // Printed even when it is not a save the game loads, so a broken file can be looked at.
    std::printf("%s\n", text->c_str());
    if (auto record = SaveRecord::FromJson(*text); !record) {
        std::fprintf(stderr, "%s: %s\n", file, record.error().c_str());
        return 1;
    }
    return 0;
}

int Encode(std::string json, const char* out) {
    if (json == "-") json.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    // A save the game would set aside is refused, so a slip never replaces a good save.
    if (auto record = SaveRecord::FromJson(json); !record) {
        std::fprintf(stderr, "%s: not written, the game would not load it: %s\n", out, record.error().c_str());
        return 1;
    }
    auto written = SafeFile::Write(out, SaveFile::Encode(json));
    if (!written) {
        std::fprintf(stderr, "%s\n", written.error().c_str());
        return 1;
    }
    return 0;
}

int Check(const char* file) {
    auto contents = SaveFile::Read(file);
    if (!contents) {
        std::printf("%s: %s\n", file, contents.error().c_str());
        return 1;
    }
    // The game clamps what it cannot mean as it loads; say so, as its log does.
    SaveRecord read = contents->record;
    const auto clamped = read.Clamp(Configure::kDefaultMaxLevel);
    std::printf("%s: loads (level %d open, %d coins, %zu levels recorded)\n", file, contents->record.openedLevel,
                contents->record.playerCoin, contents->record.levelStatistics.size());
    for (const std::string& line : clamped) std::printf("%s: %s\n", file, line.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Log::SetEcho(false);
    if (argc < 2) return Usage();
    const std::string_view command = argv[1];
    if (command == "decode" && argc == 3) return Decode(argv[2]);
    if (command == "encode" && argc == 4) return Encode(argv[2], argv[3]);
    if (command == "check" && argc == 3) return Check(argv[2]);
    return Usage();
}
