#include "storage/AtomicFile.h"

#include <dirent.h>
#include <signal.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include "storage/web/WebStorage.h"
#endif

namespace dh {

namespace {

std::string ErrnoText(const char* what, int err) { return std::string(what) + ": " + std::strerror(err); }

std::string ParentOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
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

AtomicFile::ReadStatus AtomicFile::Read(const std::string& path, size_t maxBytes, std::string& out,
                                        std::string& error) {
  out.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR: a folder on the way is a file, so this file cannot exist either.
    if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::Missing;
    error = ErrnoText("open", errno);
    return ReadStatus::Failed;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = ErrnoText("stat", errno);
    ::close(fd);
    return ReadStatus::Failed;
  }
  if (!S_ISREG(st.st_mode)) {
    error = "not a regular file";
    ::close(fd);
    return ReadStatus::Failed;
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    ::close(fd);
    return ReadStatus::TooLarge;
  }
  out.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  int interrupts = 0;
  // The size was taken from fstat; a file that grows meanwhile is read up to that size only.
  while (done < out.size()) {
    ssize_t n = ::read(fd, &out[done], out.size() - done);
    if (n < 0) {
      if (errno == EINTR && ++interrupts < 100) continue;
      error = ErrnoText("read", errno);
      ::close(fd);
      out.clear();
      return ReadStatus::Failed;
    }
    if (n == 0) break;  // shrank while reading: keep what is there, the parser judges it
    done += static_cast<size_t>(n);
  }
  out.resize(done);
  ::close(fd);
  return ReadStatus::Ok;
}

bool AtomicFile::Write(const std::string& path, std::string_view data, std::string& error, const StepHook& hook) {
  const std::string temp = path + ".tmp-" + std::to_string(static_cast<long>(::getpid()));
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
#ifdef __EMSCRIPTEN__
  WebStorage::Written();  // the browser keeps it only once it reaches IndexedDB
#endif
  return true;
}

bool AtomicFile::MoveAside(const std::string& path, std::string_view suffix, std::string& error) {
  std::string target = path;
  target.append(suffix);
  if (::rename(path.c_str(), target.c_str()) != 0) {
    error = ErrnoText("rename", errno);
    return false;
  }
#ifdef __EMSCRIPTEN__
  WebStorage::Written();
#endif
  return true;
}

void AtomicFile::RemoveStaleTemporaries(const std::string& path) {
  const std::string dir = ParentOf(path);
  const size_t slash = path.find_last_of('/');
  const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp-";
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  while (dirent* e = ::readdir(d)) {
    std::string_view name(e->d_name);
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
    long pid = 0;
    const char* end = name.data() + name.size();
    auto r = std::from_chars(name.data() + prefix.size(), end, pid);
    if (r.ec != std::errc() || r.ptr != end || pid <= 0) continue;
    const bool gone = ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
    if (pid == static_cast<long>(::getpid()) || gone) ::unlink((dir + "/" + std::string(name)).c_str());
  }
  ::closedir(d);
}

}  // namespace dh
