#include "storage/AtomicFile.h"

#include "core/FileReader.h"

#include <dirent.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace dh {

namespace {

std::string ErrnoText(const char* what, int err) { return std::string(what) + ": " + std::strerror(err); }

std::string ParentOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// `name` is `prefix` followed by a whole number > 0 and nothing else.
bool NumberAfter(std::string_view name, std::string_view prefix, long& n) {
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
  const char* end = name.data() + name.size();
  auto r = std::from_chars(name.data() + prefix.size(), end, n);
  return r.ec == std::errc() && r.ptr == end && n > 0;
}

// write(2) may write less than asked; each pass writes at least one byte or fails, so the loop
// ends after at most data.size() passes (EINTR retries are capped separately).
bool WriteAll(int fd, std::string_view data, int& err) {
  size_t done = 0;
  int interrupts = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR && ++interrupts < 100) continue;
      err = errno;
      return false;
    }
    if (n == 0) {
      err = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool AtomicFile::Write(const std::string& path, std::string_view data, std::string& error, const StepHook& hook) {
  const std::string temp = path + ".tmp-" + std::to_string(static_cast<long>(::getpid()));
  // The rename would replace a FIFO or socket with our file, and fail on a folder after all the
  // work: refuse anything that is not a regular file up front.
  if (const std::string kind = FileReader::NonRegularKind(path); !kind.empty()) {
    error = path + " is " + kind + ", not a regular file";
    return false;
  }
  // The rename would replace a file its owner made read-only, as the folder allows it: ask the
  // file itself. (Root may write anything, so access() says yes there, as open() would.)
  if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) {
    error = ErrnoText("the file may not be written", errno);
    return false;
  }
  // Created new (O_EXCL, no link followed): whatever was left under the temporary name by a
  // crash, or put there, is neither written through nor waited on.
  ::unlink(temp.c_str());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = ErrnoText("create temporary file", errno);
    return false;
  }
  int err = 0;
  if (!WriteAll(fd, data, err)) {
    error = ErrnoText("write", err);
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  if (::fsync(fd) != 0) {
    error = ErrnoText("flush", errno);
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  // close() can report a delayed write error (network file systems); treat it as a failure.
  if (::close(fd) != 0) {
    error = ErrnoText("close", errno);
    ::unlink(temp.c_str());
    return false;
  }
  if (hook) hook(Step::TempWritten);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    error = ErrnoText("rename", errno);
    ::unlink(temp.c_str());
    return false;
  }
  if (hook) hook(Step::Renamed);
  // Without flushing the folder, a power cut may lose the rename even though the data blocks
  // are on the disk. The new file is already in place, so a failure here is not reported as a
  // failed write; file systems that cannot flush a folder (EINVAL) are fine.
  int dirFd = ::open(ParentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

bool AtomicFile::SetAside(const std::string& path, std::string& copy, std::string& error) {
  const std::string dir = ParentOf(path);
  const std::string prefix = BaseName(path) + ".corrupt.";
  // The copies there now, by number.
  std::vector<long> numbers;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      long n = 0;
      if (NumberAfter(e->d_name, prefix, n)) numbers.push_back(n);
    }
    ::closedir(d);
  }
  long next = 1;
  for (long n : numbers) next = std::max(next, n + 1);
  copy = path + ".corrupt." + std::to_string(next);
  if (::rename(path.c_str(), copy.c_str()) != 0) {
    error = ErrnoText("rename", errno);
    copy.clear();
    return false;
  }
  for (long n : numbers)
    if (n <= next - kKeptCopies) ::unlink((path + ".corrupt." + std::to_string(n)).c_str());
  return true;
}

void AtomicFile::RemoveStaleTemporaries(const std::string& path) {
  const std::string dir = ParentOf(path);
  const std::string prefix = BaseName(path) + ".tmp-";
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  while (dirent* e = ::readdir(d)) {
    std::string_view name(e->d_name);
    long pid = 0;
    if (!NumberAfter(name, prefix, pid)) continue;
    const bool gone = ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
    if (pid == static_cast<long>(::getpid()) || gone) ::unlink((dir + "/" + std::string(name)).c_str());
  }
  ::closedir(d);
}

}  // namespace dh
