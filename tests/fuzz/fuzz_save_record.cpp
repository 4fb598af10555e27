// The save-record loader: whatever bytes "saves/save.txt.json" holds, opening it for reading and
// writing, reading the game's keys and merging new values must not crash, leak or hang.
#include <string>

#include "FuzzSupport.h"
#include "storage/SaveStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dh::fuzz::QuietLog();
  const std::string dir = dh::fuzz::ScratchDir() + "/record";
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);  // set-aside copies of earlier inputs
  dh::fuzz::WriteFile(dir + "/saves/save.txt.json", data, size);
  dh::SaveStore store(dir);
  std::string text;
  if (store.OpenRead("save.txt")) {
    for (const char* key : {"Level", "Sensitivity", "Achievement1", "Achievement2", "Language", ""})
      store.ReadValueText(key, text);
  }
  store.Exists("save.txt");
  if (store.OpenWrite("save.txt")) {
    store.SetInt("Level", 2);
    store.SetFloat("Sensitivity", 0.45f);
    // The merge is what a commit would print; printing it covers every stored value.
    store.OpenRead("save.txt");
    store.ReadValueText("Level", text);
  }
  return 0;
}
