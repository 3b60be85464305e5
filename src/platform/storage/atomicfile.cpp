#include "platform/storage/atomicfile.hpp"

#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include "platform/storage/datafolder.hpp"

namespace ef {
namespace {

namespace fs = std::filesystem;

/// Thrown inside this file only; the public functions turn it into a false result.
struct Failure {
    std::string message;
};

[[noreturn]] void fail(const std::string& what, const fs::path& p) {
    throw Failure{what + " " + p.string() + ": " + std::strerror(errno)};
}

/// Closes on scope exit unless released; keeps error paths short.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    void closeChecked(const fs::path& p) {
        int f = fd;
        fd = -1;
        if (::close(f) != 0) fail("cannot close", p);
    }
};

/// Removes the file on scope exit unless disarmed, so failures leave no temporary behind.
struct Cleanup {
    fs::path path;
    ~Cleanup() {
        if (!path.empty()) ::unlink(path.c_str());
    }
};

/// A name next to `base`; the pid keeps concurrent writers apart, the counter steps over
/// leftovers of a writer that was killed.
fs::path tempName(const fs::path& base, int i) {
    fs::path p = base;
    p += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(i);
    return p;
}

constexpr int kTempTries = 1000;

int createTemp(const fs::path& base, fs::path& out) {
    for (int i = 0; i < kTempTries; ++i) {
        out = tempName(base, i);
        int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) fail("cannot create", out);
    }
    fail("cannot create", out);
}

void writeAll(int fd, std::string_view text, const fs::path& p) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail("cannot write", p);
        text.remove_prefix(static_cast<size_t>(n));
    }
}

void copyInto(const fs::path& from, int to, const fs::path& toPath) {
    Fd in{::open(from.c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0) fail("cannot open", from);
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(in.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail("cannot read", from);
        if (n == 0) break;
        writeAll(to, std::string_view(buf, static_cast<size_t>(n)), toPath);
    }
}

/// Makes `path`.bak a complete copy of the current file. A hard link costs nothing and stays
/// the old file once `path` is renamed over; filesystems without links get a flushed copy.
void keepBackupOf(const fs::path& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return;  // first write: nothing to keep
        fail("cannot inspect", path);
    }
    fs::path bak = path;
    bak += ".bak";
    fs::path tmp;
    Cleanup cleanup;
    for (int i = 0; i < kTempTries && cleanup.path.empty(); ++i) {
        tmp = tempName(bak, i);
        if (::link(path.c_str(), tmp.c_str()) == 0)
            cleanup.path = tmp;
        else if (errno != EEXIST)
            break;
    }
    if (cleanup.path.empty()) {
        Fd out{createTemp(bak, tmp)};
        cleanup.path = tmp;
        copyInto(path, out.fd, tmp);
        if (::fsync(out.fd) != 0) fail("cannot flush", tmp);
        out.closeChecked(tmp);
    }
    if (::rename(tmp.c_str(), bak.c_str()) != 0) fail("cannot rename to", bak);
    cleanup.path.clear();
}

void syncFolder(const fs::path& folder) {
    Fd fd{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (fd.fd < 0) fail("cannot open folder", folder);
    // Some filesystems cannot flush a folder; the rename is then as durable as they allow.
    if (::fsync(fd.fd) != 0 && errno != EINVAL && errno != ENOTSUP)
        fail("cannot flush folder", folder);
}

void writeAtomic(const fs::path& path, std::string_view text, bool keepBackup, bool flush = true) {
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    fs::path tmp;
    Fd fd{createTemp(path, tmp)};
    Cleanup cleanup{tmp};
    writeAll(fd.fd, text, tmp);
    if (flush && ::fsync(fd.fd) != 0) fail("cannot flush", tmp);
    fd.closeChecked(tmp);
    if (keepBackup) keepBackupOf(path);
    if (::rename(tmp.c_str(), path.c_str()) != 0) fail("cannot rename to", path);
    cleanup.path.clear();
    if (flush) syncFolder(folder);
}

}  // namespace

namespace {
bool writeReporting(const fs::path& path, std::string_view text, bool keepBackup, bool flush,
                    std::string* error) {
    try {
        writeAtomic(path, text, keepBackup, flush);
        DataFolder::NoteChanged(path);
        return true;
    } catch (const Failure& f) {
        if (error) *error = f.message;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
    }
    return false;
}
}  // namespace

bool WriteFileAtomic(const fs::path& path, std::string_view text, bool keepBackup,
                     std::string* error) {
    return writeReporting(path, text, keepBackup, true, error);
}

bool WriteFileWhole(const fs::path& path, std::string_view text, std::string* error) {
    return writeReporting(path, text, false, false, error);
}

int RemoveStaleTemps(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    int removed = 0;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // NAME.tmp-PID-N, as tempName writes them.
        const auto mark = name.rfind(".tmp-");
        if (mark == std::string::npos) continue;
        const std::string rest = name.substr(mark + 5);
        const auto dash = rest.find('-');
        if (dash == std::string::npos || dash == 0 || dash + 1 == rest.size()) continue;
        if (rest.find_first_not_of("0123456789-") != std::string::npos) continue;
        const long pid = std::strtol(rest.c_str(), nullptr, 10);
        const bool mine = pid == static_cast<long>(::getpid());
        const bool gone = ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
        if (!mine && !gone) continue;  // another game saving right now
        std::error_code rm;
        if (it->is_regular_file(rm) && fs::remove(it->path(), rm)) ++removed;
    }
    return removed;
}

std::optional<std::string> ReadFile(const fs::path& path) {
    try {
        // Non-blocking: opening a FIFO put in place of a file would otherwise wait for a writer
        // for ever. Only a regular file is read, and a regular file reads the same either way.
        Fd fd{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
        struct stat st;
        if (fd.fd < 0 || ::fstat(fd.fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
        std::string text;
        char buf[65536];
        for (;;) {
            ssize_t n = ::read(fd.fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return std::nullopt;
            if (n == 0) return text;
            text.append(buf, static_cast<size_t>(n));
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<fs::path> MoveAside(const fs::path& path, std::string* error) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string stamp =
        ".corrupt-" + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    fs::path target = path;
    target += stamp;
    std::error_code ec;
    for (int n = 1; n < 1000 && fs::symlink_status(target, ec).type() != fs::file_type::not_found;
         ++n) {
        target = path;
        target += stamp + "-" + std::to_string(n);
    }
    if (fs::symlink_status(target, ec).type() != fs::file_type::not_found)
        ec = std::make_error_code(std::errc::file_exists);
    else
        fs::rename(path, target, ec);
    if (!ec) return target;
    if (error)
        *error = "cannot move " + path.string() + " to " + target.string() + ": " + ec.message();
    return std::nullopt;
}

}  // namespace ef
