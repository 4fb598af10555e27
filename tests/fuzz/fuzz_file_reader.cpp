// The file reader and the JSON reader on top of it: any bytes in a file read whole (under and
// over the cap), parsed strictly and with bad numbers dropped, never crash or hang, and every
// error line they make prints.
#include <string>

#include "FuzzSupport.h"
#include "core/FileReader.h"
#include "core/JsonReader.h"
#include "core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dh::fuzz::QuietLog();
  const std::string path = dh::fuzz::ScratchDir() + "/reader/input.json";
  dh::fuzz::WriteFile(path, data, size);
  // The cap from the first byte: a file at, below and past it.
  const size_t cap = size == 0 ? 0 : data[0] % 2 == 0 ? size : size - 1;
  const dh::FileRead r = dh::FileReader::Read(path, cap);
  if (r.ok() != (size <= cap) || (r.ok() && r.bytes.size() != size)) __builtin_trap();
  if (dh::Log::Printable(r.Describe()) != r.Describe()) __builtin_trap();

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (bool lenient : {false, true}) {
    dh::JsonLimits limits;
    limits.maxDepth = 32;
    limits.dropBadNumbers = lenient;
    const dh::JsonRead j = dh::JsonReader::Parse(text, "input.json", limits);
    if (!j.ok() && dh::Log::Printable(j.error) != j.error) __builtin_trap();
    for (const std::string& line : j.dropped)
      if (dh::Log::Printable(line) != line) __builtin_trap();
  }
  return 0;
}
