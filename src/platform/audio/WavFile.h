// A clip as a RIFF WAVE file (PCM, 16-bit, mono): for listening to the catalogue outside the
// game and for handing sounds to mixers that load files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "audio/AudioClip.h"

namespace dh {

std::vector<uint8_t> EncodeWav(const AudioClipData& clip);
// False (after one log line) when the file cannot be written.
bool WriteWav(const std::string& path, const AudioClipData& clip);

}  // namespace dh
