/*
 * Builds a WAV image in memory, a 44-byte header followed by the samples, and writes it to disk in
 * one go. EncodeWav appends each field through the Put helpers, so the order of its calls is the
 * file layout; WriteWav adds only the file handling.
 */
#include "audio/WavFile.h"

#include <cstdio>

#include "core/Log.h"

namespace dh {

namespace {
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  // Low byte first whatever the host's byte order: 0x01020304 goes out as 04 03 02 01.
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}
}  // namespace

std::vector<uint8_t> EncodeWav(const AudioClipData& clip) {
  const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
  const uint32_t rate = static_cast<uint32_t>(clip.sampleRate);
  std::vector<uint8_t> b;
  b.reserve(44 + dataBytes);
  PutTag(b, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 - 8 = 36, plus the samples.
  Put32(b, 36 + dataBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);         // PCM
  Put16(b, 1);         // mono
  Put32(b, rate);
  Put32(b, rate * 2);  // bytes per second
  Put16(b, 2);         // bytes per frame
  Put16(b, 16);        // bits
  PutTag(b, "data");
  Put32(b, dataBytes);
  for (int16_t s : clip.samples) Put16(b, static_cast<uint16_t>(s));
  return b;
}

bool WriteWav(const std::string& path, const AudioClipData& clip) {
  const std::vector<uint8_t> bytes = EncodeWav(clip);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    Log::Error("cannot write " + path);
    return false;
  }
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose flushes buffered bytes, so a full disk may show only here; calling it first closes the
  // file even after a short write.
  if (std::fclose(f) != 0 || !ok) {
    Log::Error("cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace dh
