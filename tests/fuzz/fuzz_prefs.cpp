// The preferences file: any bytes in "prefs.json" load as values or as defaults (the file set
// aside), and reading every kind of key with either type never crashes.
#include <string>

#include "FuzzSupport.h"
#include "storage/JsonFile.h"
#include "storage/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dh::fuzz::QuietLog();
  const std::string dir = dh::fuzz::ScratchDir() + "/prefs";
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);  // set-aside copies of earlier inputs
  dh::fuzz::WriteFile(dir + "/prefs.json", data, size);
  dh::PlayerPrefs prefs(dir);
  for (const char* key : {"Coin", "Stamina", "Language", "Name", "SignDay", "", "\xff"}) {
    prefs.GetInt(key, -1);
    prefs.GetString(key, "default");
    prefs.HasKey(key);
  }
  // Printing is what the next write does with whatever was loaded.
  dh::Json doc;
  std::string error;
  if (dh::JsonFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), doc, error) ==
      dh::JsonFile::Status::Ok)
    dh::JsonFile::Print(doc);
  return 0;
}
