// crumble-level encode SRC.json OUT: checks a level source and writes it as an encrypted level file.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "Command.h"
#include "platform/Crypto.h"

namespace crumble::leveltool {
namespace {

int Encode(const Args& args);

// Why writing `bytes` over `out` failed (the system's reason, read before any clean-up), or
// nothing: a temporary file beside it, flushed to the disk, then renamed over it.
std::string WriteWhole(const std::filesystem::path& out, const std::string& bytes) {
    std::filesystem::path temp = out;
    temp += ".tmp";
    auto failed = [&temp](const std::string& what) {
        std::string why = what + ": " + std::strerror(errno);
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return why;
    };
    std::error_code ec;
    if (std::filesystem::is_directory(out, ec)) return "cannot replace it: it is a folder, not a file";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot write " + temp.string() + ": " + std::strerror(errno);
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            std::string why = failed("cannot write " + temp.string());
            ::close(fd);
            return why;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        std::string why = failed("cannot write " + temp.string());
        ::close(fd);
        return why;
    }
    if (::close(fd) != 0) return failed("cannot write " + temp.string());
    if (::rename(temp.c_str(), out.c_str()) != 0) return failed("cannot replace it");
    // The rename itself reaches the disk with its folder.
    const std::string folder = out.has_parent_path() ? out.parent_path().string() : std::string(".");
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}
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
    // Written beside the target, flushed and renamed over it, so a full disk or a failed write
    // leaves the previous level file whole.
    std::error_code ec;
    const std::filesystem::path out(args[1]);
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
    if (std::string why = WriteWhole(out, Crypto::Encrypt(doc->dump())); !why.empty()) {
        std::fprintf(stderr, "%s: %s\n", args[1].c_str(), why.c_str());
        return 1;
    }
    return 0;
}

}  // namespace
CRUMBLE_LEVEL_COMMAND(kEncode);
}  // namespace crumble::leveltool
