#include "core/FileReader.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Log.h"

namespace dh {

namespace {

struct Injected {
  std::mutex mutex;
  std::map<std::string, int> errors;
  std::atomic<bool> any{false};
};

Injected& Failures() {
  static Injected f;
  return f;
}

int InjectedError(const std::string& path) {
  Injected& f = Failures();
  if (!f.any.load(std::memory_order_acquire)) return 0;
  std::lock_guard<std::mutex> lock(f.mutex);
  auto it = f.errors.find(path);
  return it == f.errors.end() ? 0 : it->second;
}

const char* Kind(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

std::string KindOf(mode_t mode) { return std::string("is ") + Kind(mode); }

FileRead Fail(FileRead r, FileStatus status, std::string reason) {
  r.status = status;
  r.reason = std::move(reason);
  r.bytes.clear();
  return r;
}

// The outcome of a failed stat or open, by the system's error number.
FileRead FailErrno(FileRead r, const char* step, int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:  // a folder on the way is a file: this file cannot exist either
      return Fail(std::move(r), FileStatus::NotFound, "not found");
    case EACCES:
    case EPERM:
      return Fail(std::move(r), FileStatus::NotAllowed, "permission denied");
    default:
      return Fail(std::move(r), FileStatus::ReadFailed, std::string(step) + " failed: " + std::strerror(err));
  }
}

std::string TooLargeText(size_t maxBytes) { return "is larger than " + std::to_string(maxBytes) + " bytes"; }

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string FileRead::Describe() const { return Log::Printable(path) + ": " + Log::Printable(reason); }

FileRead FileReader::Read(const std::string& path, size_t maxBytes) {
  if (maxBytes == static_cast<size_t>(-1)) --maxBytes;  // room for the one byte past the cap
  FileRead r;
  r.path = path;
  if (path.empty()) return Fail(std::move(r), FileStatus::NotFound, "no file name given");
  if (path.find('\0') != std::string::npos) return Fail(std::move(r), FileStatus::NotFound, "not found");

  // Looked at before it is opened: opening a FIFO for reading waits for a writer, and opening a
  // device may do something. Links are followed, but only to a regular file.
  struct stat before {};
  if (::stat(path.c_str(), &before) != 0) return FailErrno(std::move(r), "stat", errno);
  if (!S_ISREG(before.st_mode)) return Fail(std::move(r), FileStatus::NotRegular, KindOf(before.st_mode));
  if (static_cast<unsigned long long>(before.st_size) > maxBytes)
    return Fail(std::move(r), FileStatus::TooLarge, TooLargeText(maxBytes));

  if (int injected = InjectedError(path)) return FailErrno(std::move(r), "open", injected);
  // Non-blocking, so that a FIFO put there since the look above cannot hold the game either.
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return FailErrno(std::move(r), "open", errno);
  struct stat opened {};
  if (::fstat(fd.get(), &opened) != 0) return FailErrno(std::move(r), "stat", errno);
  if (!S_ISREG(opened.st_mode)) return Fail(std::move(r), FileStatus::NotRegular, KindOf(opened.st_mode));
  if (static_cast<unsigned long long>(opened.st_size) > maxBytes)
    return Fail(std::move(r), FileStatus::TooLarge, TooLargeText(maxBytes));

  // The size is a hint only (a file may grow or shrink meanwhile; some report 0): read to the
  // end, one byte past the cap at most.
  r.bytes.reserve(static_cast<size_t>(opened.st_size));
  char buf[1 << 16];
  int interrupts = 0;
  for (;;) {
    const size_t room = maxBytes + 1 - r.bytes.size();
    const ssize_t n = ::read(fd.get(), buf, room < sizeof buf ? room : sizeof buf);
    if (n < 0) {
      if (errno == EINTR && ++interrupts < 100) continue;
      return FailErrno(std::move(r), "read", errno);
    }
    if (n == 0) break;
    r.bytes.append(buf, static_cast<size_t>(n));
    if (r.bytes.size() > maxBytes) return Fail(std::move(r), FileStatus::TooLarge, TooLargeText(maxBytes));
  }
  return r;
}

std::string FileReader::NonRegularKind(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
  return Kind(st.st_mode);
}

void FileReader::FailOpenForTests(const std::string& path, int err) {
  Injected& f = Failures();
  std::lock_guard<std::mutex> lock(f.mutex);
  f.errors[path] = err;
  f.any.store(true, std::memory_order_release);
}

void FileReader::ClearFailuresForTests() {
  Injected& f = Failures();
  std::lock_guard<std::mutex> lock(f.mutex);
  f.errors.clear();
  f.any.store(false, std::memory_order_release);
}

}  // namespace dh
