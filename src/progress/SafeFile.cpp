// Crash-safe file replacement on POSIX: the rename is the one atomic step.
#include "progress/SafeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/DataFolder.h"

namespace crumble::SafeFile {
namespace fs = std::filesystem;
namespace {
// A test's fault injection, for the games of its own thread.
thread_local WriteHook hook;
thread_local std::size_t hookChunk = 16;

// Does nothing unless a hook is set on this thread. Since the hook may stop the process here, each
// call stands just before the system call it announces.
void Step(WRITE_STEP step, std::size_t bytes = 0) {
    if (hook) hook(step, bytes);
}

// Reads errno as the failed call left it, so the text must be built before any cleanup, such as
// fs::remove, that may set errno again.
std::string Reason(const std::string& what, const fs::path& p) {
    return what + " " + p.string() + ": " + std::strerror(errno);
}

// Closes the descriptor on every path out.
struct Fd {
    // -1 means nothing is held, and the destructor then closes nothing.
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// A rename or removal changes the folder's entries, which an fsync of the file itself need not
// flush. A bare file name has an empty parent path, so "." stands in for it.
bool SyncFolder(const fs::path& folder) {
    Fd dir{::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY)};
    return dir.fd >= 0 && ::fsync(dir.fd) == 0;
}

// Makes `backup` hold what `file` holds now. A hard link costs nothing; where links are not
// supported the content is copied through its own temporary file. Returns why it failed, or
// nothing.
std::string KeepBackup(const fs::path& file, const fs::path& backup) {
    std::error_code ec;
    // With no file yet, as on a first write, there is nothing to keep, and the empty reason counts
    // as success.
    if (!fs::exists(file, ec)) return {};
    fs::path linkTemp = backup;
    linkTemp += ".tmp";
    // A leftover from an interrupted run would make link() fail, because link() never replaces an
    // existing name. For the same reason the link is made under a temporary name and then renamed
    // over the old backup.
    fs::remove(linkTemp, ec);
    if (::link(file.c_str(), linkTemp.c_str()) != 0) {
        fs::copy_file(file, linkTemp, fs::copy_options::overwrite_existing, ec);
        if (ec) return "cannot copy " + file.string() + " to " + linkTemp.string() + ": " + ec.message();
        // A copy is new data and must be on disk before the rename below makes it the only backup.
        Fd f{::open(linkTemp.c_str(), O_RDONLY)};
        if (f.fd < 0 || ::fsync(f.fd) != 0) {
            std::string why = Reason("cannot flush", linkTemp);
            fs::remove(linkTemp, ec);
            return why;
        }
    }
    if (::rename(linkTemp.c_str(), backup.c_str()) != 0) {
        std::string why = Reason("cannot rename over", backup);
        fs::remove(linkTemp, ec);
        return why;
    }
    return {};
}

// Removes the temporary file of a failed write and passes the reason on.
Result<bool> Abandon(const fs::path& temp, std::string why) {
    // `why` was built by the caller before this removal, so it still names the original error.
    std::error_code ec;
    fs::remove(temp, ec);
    return Result<bool>::Fail(std::move(why));
}
}  // namespace

// A chunk size of 0 is raised to 1, since Write would otherwise ask for 0 bytes and take the 0 it
// gets back for a failure.
void SetWriteHook(WriteHook h, std::size_t chunkSize) {
    hook = std::move(h);
    hookChunk = chunkSize ? chunkSize : 1;
}

void HookStep(WRITE_STEP step) { Step(step); }

// Success is judged by the file being gone, so a file that was never there also gives true.
bool RemoveDurably(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    if (fs::exists(file, ec)) return false;
    SyncFolder(file.parent_path());
    DataFolder::Changed();
    return true;
}

// The suffix goes after the whole name ("a.dat" becomes "a.dat.tmp"), which keeps the temporary
// file in the same folder. rename() cannot cross file systems.
fs::path TempPath(const fs::path& file) {
    fs::path p = file;
    p += ".tmp";
    return p;
}

fs::path BackupPath(const fs::path& file) {
    fs::path p = file;
    p += ".bak";
    return p;
}

Result<bool> Write(const fs::path& file, std::string_view bytes, bool keepBackup) {
    using R = Result<bool>;
    const fs::path temp = TempPath(file);
    std::error_code ec;
    if (fs::is_directory(file, ec)) return R::Fail(file.string() + " is a folder, not a file");
    {
        Step(WRITE_STEP::OPEN_TEMP);
        // O_TRUNC empties a temporary file that an interrupted write left behind.
        Fd out{::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
        if (out.fd < 0) return R::Fail(Reason("cannot create", temp));
        // Without a hook the whole text is asked for at once, and the loop only covers short
        // writes. With a hook and chunks of 16, 40 bytes go out as 16, 16 and 8, and the hook sees
        // 0, 16 and 32. Empty `bytes` skip the loop and give an empty file.
        const std::size_t chunk = hook ? hookChunk : bytes.size();
        std::size_t done = 0;
        while (done < bytes.size()) {
            Step(WRITE_STEP::WRITE_BYTES, done);
            std::size_t want = std::min(chunk, bytes.size() - done);
            ssize_t n = ::write(out.fd, bytes.data() + done, want);
            // A signal arrived before anything was written, so the same offset is tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return Abandon(temp, Reason("cannot write", temp));
            done += static_cast<std::size_t>(n);
        }
        Step(WRITE_STEP::SYNC_TEMP, done);
        // The data must be on disk before the rename, or a crash could leave the final name
        // pointing at missing or partial content.
        if (::fsync(out.fd) != 0) return Abandon(temp, Reason("cannot flush", temp));
        // Closed by hand because the destructor cannot report an error. The descriptor is taken
        // out of `out` first so that it is not closed twice.
        int fd = out.fd;
        out.fd = -1;
        if (::close(fd) != 0) return Abandon(temp, Reason("cannot close", temp));
    }
    // The backup is touched only once the new content is complete on disk, so a failed write of
    // the temporary file leaves the older backup alone.
    Step(WRITE_STEP::KEEP_BACKUP, bytes.size());
    if (keepBackup)
        if (std::string why = KeepBackup(file, BackupPath(file)); !why.empty())
            return Abandon(temp, "cannot keep a backup of " + file.string() + " (" + why + ")");
    Step(WRITE_STEP::RENAME, bytes.size());
    if (::rename(temp.c_str(), file.c_str()) != 0) return Abandon(temp, Reason("cannot rename over", file));
    Step(WRITE_STEP::SYNC_FOLDER, bytes.size());
    if (!SyncFolder(file.parent_path())) return R::Fail(Reason("cannot flush the folder of", file));
    DataFolder::Changed();
    Step(WRITE_STEP::DONE, bytes.size());
    return R::Ok(true);
}

Result<std::string> Read(const fs::path& file) {
    using R = Result<std::string>;
    std::error_code ec;
    if (fs::is_directory(file, ec)) return R::Fail(file.string() + " is a folder, not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return R::Fail(Reason("cannot open", file));
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) return R::Fail(Reason("cannot read", file));
    return R::Ok(std::move(buf).str());
}

fs::path KeepAside(const fs::path& file) {
    std::error_code ec;
    // Taken numbers are skipped because rename() would silently replace the file there: with 1 and
    // 2 present, the file becomes number 3. If 1 to 9999 are all taken, the result is empty and
    // the file stays where it is.
    for (int n = 1; n < 10000; ++n) {
        fs::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        if (fs::exists(aside, ec)) continue;
        if (::rename(file.c_str(), aside.c_str()) != 0) return {};
        SyncFolder(file.parent_path());
        DataFolder::Changed();
        return aside;
    }
    return {};
}

}  // namespace crumble::SafeFile
