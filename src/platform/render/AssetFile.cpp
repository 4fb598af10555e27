/*
 * Checks type and size on the open descriptor, not the path, so the file judged is the one read;
 * after a successful open, every outcome reaches the single close.
 */
#include "render/AssetFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dh {

bool ReadAssetFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out,
                   std::string& error) {
  out.clear();
  // O_NONBLOCK: a FIFO put where a model should be must not hang the loader.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = errno == ENOENT ? "no such file" : std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) {
    error = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    error = "not a regular file";
    ok = false;
  } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    error = "larger than " + std::to_string(maxBytes) + " bytes";
    ok = false;
  }
  if (ok) {
    // The size is fixed here: bytes appended later are not read, and an empty file skips the loop
    // and succeeds with no bytes.
    out.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < out.size()) {
      const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
      // A signal arrived before any byte was transferred; got is unchanged, so the same range is
      // retried.
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;  // shrank while read: what was there is what we have
      got += static_cast<size_t>(n);
    }
    if (got < out.size()) {
      error = "ends early (read " + std::to_string(got) + " of " + std::to_string(out.size()) +
              " bytes)";
      ok = false;
    }
  }
  ::close(fd);
  // Drops a partial read, so false always comes with an empty buffer.
  if (!ok) out.clear();
  return ok;
}

}  // namespace dh
