/*
 * WriteFileAtomically creates a temporary file beside the target, fills and flushes it, then
 * renames it over the target. Failures before the rename leave the target as it was, and real ones
 * also remove the temporary file. A WriteFault can stop the write at two points and may leave the
 * temporary behind, which TemporaryFilesOf finds by name and RemoveStaleTemporaries deletes by
 * age.
 */
#include "engine/io/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine::io {
namespace {

// Reads errno, so it must run before another system call can change it. In the give_up calls below
// it is evaluated as an argument, ahead of the unlink.
std::string Errno(std::string_view what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes early so the result can be checked, since close may report a write error that came
  // late. Clearing fd_ first keeps the destructor from closing the same number again.
  bool Close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// write may take fewer bytes than asked: if 6 of 10 are taken, the loop goes on with the remaining
// 4. A call interrupted by a signal is repeated.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::string TemporaryPrefix(const std::filesystem::path& path) { return path.filename().string() + ".tmp"; }

}  // namespace

std::vector<std::filesystem::path> TemporaryFilesOf(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> found;
  std::filesystem::path dir = path.parent_path();
  if (dir.empty()) dir = ".";
  const std::string prefix = TemporaryPrefix(path);
  std::error_code ec;
  // A directory that cannot be read ends the loop without throwing, with whatever was found so
  // far.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // "<name>.tmp" is what earlier versions of the game left.
    if (name == prefix || name.starts_with(prefix + "-")) found.push_back(it->path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

void RemoveStaleTemporaries(const std::filesystem::path& path, std::chrono::seconds age) {
  const auto now = std::filesystem::file_time_type::clock::now();
  for (const std::filesystem::path& tmp : TemporaryFilesOf(path)) {
    std::error_code ec;
    auto written = std::filesystem::last_write_time(tmp, ec);
    // If the time cannot be read, for instance because another process has just renamed the file,
    // it is left alone.
    if (!ec && now - written >= age) std::filesystem::remove(tmp, ec);
  }
}

WriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, const WriteFault* fault) {
  // A name of this write's own: the process, a count, and a retry should a
  // leftover of the same name be there.
  static std::atomic<std::uint64_t> writes{0};
  std::filesystem::path tmp;
  int raw = -1;
  for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
    tmp = path;
    tmp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(writes++);
    // O_EXCL makes the open fail if the name exists, so a leftover is never written into; the loop
    // then moves to the next count.
    raw = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (raw < 0 && errno != EEXIST) break;
  }
  if (raw < 0) return WriteResult{false, Errno("Cannot create", tmp)};
  Fd fd(raw);
  auto give_up = [&](std::string error, bool remove_temporary) {
    if (remove_temporary) ::unlink(tmp.c_str());
    return WriteResult{false, std::move(error)};
  };
  // The file being replaced keeps its permissions (a player's 0600 stays).
  struct stat before {};
  // Done before any bytes are written, so the contents of a private file do not sit in a more
  // widely readable temporary.
  if (::stat(path.c_str(), &before) == 0 && S_ISREG(before.st_mode)) ::fchmod(fd.get(), before.st_mode & 07777);

  std::size_t to_write = bytes.size();
  bool interrupted = false;
  if (fault && fault->stop_after_bytes && *fault->stop_after_bytes < to_write) {
    to_write = *fault->stop_after_bytes;
    interrupted = true;
  }
  if (!WriteAll(fd.get(), bytes.data(), to_write)) return give_up(Errno("Cannot write", tmp), true);
  if (interrupted) {
    return give_up("write interrupted after " + std::to_string(to_write) + " bytes", !fault->leave_temporary);
  }
  // The bytes must be on disk before the rename, or a power cut could leave the new name on an
  // incomplete file.
  if (::fsync(fd.get()) != 0) return give_up(Errno("Cannot flush", tmp), true);
  if (!fd.Close()) return give_up(Errno("Cannot close", tmp), true);
  if (fault && fault->stop_before_rename) return give_up("write interrupted before the rename", !fault->leave_temporary);

  if (::rename(tmp.c_str(), path.c_str()) != 0) return give_up(Errno("Cannot rename over", path), true);

  // The rename itself must reach the disk too.
  std::filesystem::path dir = path.parent_path();
  if (dir.empty()) dir = ".";
  Fd dir_fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // The result does not depend on this call, as the new file is already in place under its name.
  if (dir_fd.get() >= 0) ::fsync(dir_fd.get());
  return WriteResult{true, {}};
}

}  // namespace engine::io
