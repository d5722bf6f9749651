// crumble-level encode SRC.json OUT: checks a level source and writes it as an encrypted level file.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Command.h"
#include "platform/Crypto.h"

namespace crumble::leveltool {
namespace {

int Encode(const Args& args);
const Command kEncode{"encode", "encode SRC.json OUT", "check a level source and write the encrypted level file",
                      Encode};

int Encode(const Args& args) {
    if (args.size() != 2) return UsageError(kEncode);
    auto file = ReadLevelFile(args[0]);
    if (!file) {
        std::fprintf(stderr, "%s: %s\n", args[0].c_str(), file.error().c_str());
        return 1;
    }
    auto problems = CheckLevel(file->text);
    if (!problems.empty()) {
        for (auto& p : problems) std::fprintf(stderr, "%s: %s\n", args[0].c_str(), p.c_str());
        return 1;
    }
    // Stored compact, keeping the source's member order; decode lays it out again.
    auto doc = ParseLevelJson(file->text);
    // Written beside the target and renamed over it, so a full disk or a failed write leaves the
    // previous level file whole.
    std::error_code ec;
    const std::filesystem::path out(args[1]);
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
    std::filesystem::path temp = out;
    temp += ".tmp";
    {
        std::ofstream stream(temp, std::ios::binary | std::ios::trunc);
        stream << Crypto::Encrypt(doc->dump());
        stream.close();
        if (!stream) {
            std::filesystem::remove(temp, ec);
            std::fprintf(stderr, "%s: cannot write %s\n", args[1].c_str(), temp.c_str());
            return 1;
        }
    }
    std::filesystem::rename(temp, out, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        std::fprintf(stderr, "%s: cannot replace it: %s\n", args[1].c_str(), ec.message().c_str());
        return 1;
    }
    return 0;
}

}  // namespace
CRUMBLE_LEVEL_COMMAND(kEncode);
}  // namespace crumble::leveltool
