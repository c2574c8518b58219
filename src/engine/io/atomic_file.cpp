#include "engine/io/atomic_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine::io {
namespace {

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
  bool Close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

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

}  // namespace

std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  return tmp;
}

WriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, const WriteFault* fault) {
  const std::filesystem::path tmp = TemporaryPathFor(path);
  auto give_up = [&](std::string error, bool remove_temporary) {
    if (remove_temporary) ::unlink(tmp.c_str());
    return WriteResult{false, std::move(error)};
  };

  Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.get() < 0) return give_up(Errno("Cannot create", tmp), false);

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
  if (::fsync(fd.get()) != 0) return give_up(Errno("Cannot flush", tmp), true);
  if (!fd.Close()) return give_up(Errno("Cannot close", tmp), true);
  if (fault && fault->stop_before_rename) return give_up("write interrupted before the rename", !fault->leave_temporary);

  if (::rename(tmp.c_str(), path.c_str()) != 0) return give_up(Errno("Cannot rename over", path), true);

  // The rename itself must reach the disk too.
  std::filesystem::path dir = path.parent_path();
  if (dir.empty()) dir = ".";
  Fd dir_fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir_fd.get() >= 0) ::fsync(dir_fd.get());
  return WriteResult{true, {}};
}

}  // namespace engine::io
