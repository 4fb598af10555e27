// Every model and texture the art scripts made (assets/models/*.glb, assets/textures/*.png) is
// fresh: the inputs its record names (tools/art/lib/record.py) are unchanged. Files are
// compared by their FNV-1a 64 hash, scene values (a collider a model fills) by value, so an edit
// elsewhere in a scene stales nothing. Blender is not needed: a stale output fails with the
// command that rebuilds it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/storage/TempDir.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Names the record in both formats: the tEXt keyword in a PNG and the member of asset.extras in a
// glb.
constexpr const char* kKey = "duskhouse";

// Binary mode keeps line ends as they are on disk, so the hash covers the exact bytes. An empty
// file is a success with an empty string; false means it could not be opened.
bool ReadBytes(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

std::string Fnv1a64Hex(const std::string& bytes) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a 64 offset basis
  // The unsigned char matters: a signed byte from 0x80 up would be sign-extended and disturb the
  // upper bits of the hash. The product is meant to wrap modulo 2^64.
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  // Room for 16 hex digits and the terminating zero. Leading zeros are kept, so the text has a
  // fixed width and can be compared with the recorded one.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

// PNG lengths are big-endian: 00 00 00 0D gives 13. The caller must make sure that four bytes
// exist at `at`.
uint32_t Be32(const std::string& s, size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data() + at);
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Lengths in a glb are little-endian: 14 00 00 00 gives 20. The caller checks the bounds here too.
uint32_t Le32(const std::string& s, size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data() + at);
  return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

// The record of a PNG: the tEXt chunk keyed "duskhouse" before the image data.
json PngRecord(const std::string& data) {
  static const char kSig[] = "\x89PNG\r\n\x1a\n";
  if (data.size() < 8 || data.compare(0, 8, kSig, 8) != 0) return nullptr;
  // The zero byte that ends the keyword is part of the match, so a longer keyword with the same
  // beginning is not taken for ours.
  const std::string prefix = std::string(kKey) + '\0';
  // A chunk is a 4-byte length, a 4-byte type, the body and a 4-byte CRC, 12 + n bytes in all.
  // After the signature the 13-byte IHDR starts at 8, so the next chunk starts at 33.
  for (size_t pos = 8; pos + 8 <= data.size();) {
    const size_t n = Be32(data, pos);
    const std::string kind = data.substr(pos + 4, 4);
    // A chunk that claims to run past the end of the file stops the walk just as the image data
    // does; the result is then null, as for a PNG without a record.
    if (pos + 12 + n > data.size() || kind == "IDAT") break;
    if (kind == "tEXt" && data.compare(pos + 8, prefix.size(), prefix) == 0) {
      // With exceptions switched off, broken JSON comes back as a discarded value, which
      // StaleReasons turns down because it is not an object.
      return json::parse(data.substr(pos + 8 + prefix.size(), n - prefix.size()), nullptr, false);
    }
    pos += 12 + n;
  }
  return nullptr;
}

// The JSON chunk of a glb, or null.
json GlbDocument(const std::string& data) {
  // The header takes 12 bytes; the first chunk has its length at 12, its type at 16 and its body
  // at 20, hence the minimum size.
  if (data.size() < 20 || data.compare(0, 4, "glTF") != 0 || data.compare(16, 4, "JSON") != 0)
    return nullptr;
  const size_t n = Le32(data, 12);
  if (20 + n > data.size()) return nullptr;
  json doc = json::parse(data.substr(20, n), nullptr, false);
  // Broken JSON and non-objects both become null, so callers need to test is_object() and nothing
  // more.
  return doc.is_object() ? doc : json();
}

// The record of a glb: asset.extras.duskhouse of its JSON chunk.
json GlbRecord(const std::string& data) {
  const json doc = GlbDocument(data);
  if (!doc.is_object() || !doc.contains("asset")) return nullptr;
  const json& asset = doc["asset"];
  if (!asset.contains("extras") || !asset["extras"].contains(kKey)) return nullptr;
  return asset["extras"][kKey];
}

// Searches depth first and returns the first object with that name; a later duplicate is not seen.
// The pointer leads into `node` and is good only while that tree lives unchanged.
const json* FindObject(const json& node, const std::string& name) {
  if (node.is_object()) {
    if (node.value("name", "") == name) return &node;
    for (const char* key : {"objects", "children"}) {
      if (!node.contains(key) || !node[key].is_array()) continue;
      for (const json& child : node[key])
        if (const json* hit = FindObject(child, name)) return hit;
    }
  } else if (node.is_array()) {
    for (const json& child : node)
      if (const json* hit = FindObject(child, name)) return hit;
  }
  return nullptr;
}

// Numbers equal to the last digit the JSON writers keep; everything else exactly.
bool SameValue(const json& a, const json& b) {
  // The tolerance reaches numbers inside arrays through the recursion below, but objects are
  // compared exactly.
  if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) < 1e-6;
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!SameValue(a[i], b[i])) return false;
    return true;
  }
  return a == b;
}

// Why the output at `output` (under `root`) is stale; empty when it is fresh.
std::vector<std::string> StaleReasons(const fs::path& root, const fs::path& output) {
  std::string data;
  if (!ReadBytes(output, data)) return {"cannot be read"};
  const json rec = output.extension() == ".glb" ? GlbRecord(data) : PngRecord(data);
  // Without a usable record there is nothing to compare, so this returns at once. The checks
  // further down collect their reasons instead, so that one run names all the changed inputs.
  if (!rec.is_object() || !rec.contains("files") || !rec["files"].is_object())
    return {"has no record of its inputs: it was not made by tools/art"};
  std::vector<std::string> why;
  for (const auto& [file, hash] : rec["files"].items()) {
    std::string bytes;
    if (!ReadBytes(root / file, bytes))
      why.push_back("its input " + file + " is gone");
    else if (!hash.is_string() || Fnv1a64Hex(bytes) != hash.get<std::string>())
      why.push_back("its input " + file + " changed");
  }
  // Each scene is parsed once per output, however many values refer to it. A scene that is missing
  // or does not parse holds no objects, so its values are reported as gone.
  std::map<std::string, json> trees;
  for (const json& v : rec.value("values", json::array())) {
    const std::string file = v.value("file", ""), object = v.value("object", "");
    const std::string type = v.value("component", "");
    const std::string where = file + ": " + object + "'s " + type;
    if (!trees.count(file)) {
      std::string text;
      trees[file] = ReadBytes(root / file, text) ? json::parse(text, nullptr, false) : json();
    }
    const json* obj = FindObject(trees[file], object);
    const json* comp = nullptr;
    if (obj && obj->contains("components") && (*obj)["components"].is_array()) {
      for (const json& c : (*obj)["components"])
        if (c.value("type", "") == type) {
          comp = &c;
          break;
        }
    }
    if (!comp) {
      why.push_back(where + " is gone");
      continue;
    }
    const json stored = v.value("value", json::object());  // items() must not outlive it
    for (const auto& [key, was] : stored.items()) {
      // A key the component lacks reads as null. A recorded null therefore means "not set": it
      // stays fresh while the key is absent and goes stale once the scene sets it.
      const json now = comp->contains(key) ? (*comp)[key] : json();
      if (!SameValue(now, was)) why.push_back(where + " " + key + " changed");
    }
  }
  return why;
}

std::vector<fs::path> Outputs(const fs::path& root) {
  std::vector<fs::path> out;
  for (const auto& [dir, ext] : {std::pair{"assets/models", ".glb"}, {"assets/textures", ".png"}}) {
    // With the error code a missing directory gives an empty range instead of an exception.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(root / dir, ec))
      if (e.path().extension() == ext) out.push_back(e.path());
  }
  return out;
}

TEST(ArtFreshTest, EveryModelAndTextureIsFresh) {
  const fs::path root = fs::current_path();  // the tests run in the repo
  const std::vector<fs::path> outputs = Outputs(root);
  // Without this an empty list would pass, since the loop would have nothing to check.
  EXPECT_FALSE(outputs.empty()) << "no models or textures under assets/";
  for (const fs::path& output : outputs) {
    const std::vector<std::string> why = StaleReasons(root, output);
    if (why.empty()) continue;
    std::string rebuild = "rebuild it with `make art`";
    std::string data;
    // StaleReasons returns only text, so the file is read again for its command. If the record is
    // missing or names no command, the general advice stands.
    if (ReadBytes(output, data)) {
      const json rec = output.extension() == ".glb" ? GlbRecord(data) : PngRecord(data);
      if (rec.is_object() && rec.contains("command") && rec["command"].is_string())
        rebuild = "rebuild it with `" + rec["command"].get<std::string>() +
                  "`, or everything with `make art`";
    }
    std::string text;
    for (const std::string& w : why) text += "\n  " + w;
    ADD_FAILURE() << fs::relative(output, root).string() << " is stale:" << text << "\n  "
                  << rebuild;
  }
}

// The models share the textures instead of carrying copies; each image they name must be one of
// the baked textures (a texture set removed or renamed would leave a model drawing magenta).
TEST(ArtFreshTest, EveryTextureAModelNamesExists) {
  const fs::path root = fs::current_path();
  int images = 0;
  for (const fs::path& output : Outputs(root)) {
    std::string data;
    if (output.extension() != ".glb" || !ReadBytes(output, data)) continue;
    const json doc = GlbDocument(data);
    // Stops the whole test at the first glb that does not parse, whereas a wrong image name below
    // is reported and the loop goes on.
    ASSERT_TRUE(doc.is_object()) << output;
    for (const json& image : doc.value("images", json::array())) {
      ++images;
      const std::string uri = image.value("uri", "");
      // The uri is relative to the model's folder: "../textures/a.png" seen from assets/models
      // normalises to assets/textures/a.png. An image without a uri reads as empty and fails the
      // prefix check.
      const fs::path target = (output.parent_path() / uri).lexically_normal();
      EXPECT_TRUE(uri.rfind("../textures/", 0) == 0 && fs::is_regular_file(target))
          << fs::relative(output, root).string() << " names the image \"" << uri
          << "\", which is not a file of assets/textures";
    }
  }
  EXPECT_GT(images, 0) << "no model names a texture";
}

// A small tree that looks like the repo: one script, one scene, and outputs made from them.
class ArtFreshFixture : public ::testing::Test {
 protected:
  // Besides the framework's own call, EachKindOfChangeIsNamed calls this again to undo its edits,
  // so it has to rewrite both input files in full.
  void SetUp() override {
    fs::create_directories(dir_ / "tools");
    fs::create_directories(dir_ / "assets/scenes");
    Write("tools/make.py", "a");  // FNV-1a 64 of "a" is af63dc4c8601ec8c
    // The bed sits below another object, so finding it takes a descent through "children". Its
    // collider has no "center", which Record() stores as null.
    Write("assets/scenes/s.json",
          R"({"objects":[{"name":"Room","children":[{"name":"Bed","components":[)"
          R"({"type":"BoxCollider","size":[1.5,0.7,2.0]}]}]}]})");
  }

  void Write(const std::string& rel, const std::string& text) {
    std::ofstream(dir_ / rel, std::ios::binary) << text;
  }

  // Must agree with what SetUp writes; a change to either the script text or the collider there
  // has to be repeated here.
  static json Record() {
    return {{"command", "blender ... -- bed"},
            {"files", {{"tools/make.py", "af63dc4c8601ec8c"}}},
            {"values", {{{"file", "assets/scenes/s.json"}, {"object", "Bed"},
                         {"component", "BoxCollider"},
                         {"value", {{"size", {1.5, 0.7, 2.0}}, {"center", nullptr}}}}}}};
  }

  // The length counts the body alone and is written high byte first, as Be32 reads it.
  static std::string Chunk(const std::string& kind, const std::string& body) {
    std::string out;
    for (int s = 24; s >= 0; s -= 8) out += char((body.size() >> s) & 0xFF);
    return out + kind + body + std::string(4, '\0');  // the checker does not read CRCs
  }

  fs::path Png(const json& rec) {
    std::string data = std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", std::string(13, '\0'));
    // A null record leaves the chunk out altogether. It has to come before IDAT, where PngRecord
    // stops looking.
    if (!rec.is_null()) data += Chunk("tEXt", std::string(kKey) + '\0' + rec.dump());
    data += Chunk("IDAT", "") + Chunk("IEND", "");
    Write("out.png", data);
    return dir_ / "out.png";
  }

  fs::path Glb(const json& rec) {
    std::string text = json{{"asset", {{"version", "2.0"}, {"extras", {{kKey, rec}}}}}}.dump();
    // Pads the JSON with spaces to a multiple of four, as glb chunks require: 61 bytes become 64.
    // The parser skips trailing spaces.
    text.resize((text.size() + 3) / 4 * 4, ' ');
    std::string data = "glTF";
    // Version, total size and JSON length, low byte first. The 20 covers the 12-byte header and
    // the chunk's own length and type.
    for (uint32_t v : {2u, uint32_t(20 + text.size()), uint32_t(text.size())})
      for (int s = 0; s < 32; s += 8) data += char((v >> s) & 0xFF);
    Write("out.glb", data + "JSON" + text);
    return dir_ / "out.glb";
  }

  dh::test::TempDir tmp_;
  // Members are initialised in the order they are declared, so tmp_ must stay above dir_.
  fs::path dir_ = tmp_.path();
};

TEST_F(ArtFreshFixture, FreshOutputsPassInBothFormats) {
  EXPECT_EQ(StaleReasons(dir_, Png(Record())), std::vector<std::string>{});
  EXPECT_EQ(StaleReasons(dir_, Glb(Record())), std::vector<std::string>{});
}

TEST_F(ArtFreshFixture, EachKindOfChangeIsNamed) {
  struct Case {
    const char* what;
    std::string file, text;  // written before the check
    std::string reason;
  };
  // Two of the scenes also lift the bed to the top level and write 2 for 2.0. Neither may appear
  // as a reason, because objects are found by name and numbers compared by value.
  const std::vector<Case> cases = {
      {"script edited", "tools/make.py", "b", "its input tools/make.py changed"},
      {"collider resized", "assets/scenes/s.json",
       R"({"objects":[{"name":"Bed","components":[{"type":"BoxCollider","size":[1.5,0.8,2]}]}]})",
       "assets/scenes/s.json: Bed's BoxCollider size changed"},
      {"centre set where it was the default", "assets/scenes/s.json",
       R"({"objects":[{"name":"Bed","components":[{"type":"BoxCollider","size":[1.5,0.7,2],)"
       R"("center":[0,0.35,0]}]}]})",
       "assets/scenes/s.json: Bed's BoxCollider center changed"},
      {"object renamed", "assets/scenes/s.json", R"({"objects":[{"name":"Cot"}]})",
       "assets/scenes/s.json: Bed's BoxCollider is gone"},
  };
  for (const Case& c : cases) {
    // Restores the tree, so that each case differs from the record by its own edit alone and
    // yields exactly one reason.
    SetUp();
    Write(c.file, c.text);
    for (const fs::path& out : {Png(Record()), Glb(Record())})
      EXPECT_EQ(StaleReasons(dir_, out), std::vector<std::string>{c.reason}) << c.what;
  }
  // A deletion does not fit the table, whose rows can only write a file.
  SetUp();
  fs::remove(dir_ / "tools/make.py");
  EXPECT_EQ(StaleReasons(dir_, Png(Record())),
            std::vector<std::string>{"its input tools/make.py is gone"});
}

TEST_F(ArtFreshFixture, AnOutputWithoutARecordIsNotTrusted) {
  // The PNG has no record chunk at all, while the glb has a string where an object is expected;
  // both must end in the same single reason.
  for (const fs::path& out : {Png(nullptr), Glb(json("not a record"))}) {
    const std::vector<std::string> why = StaleReasons(dir_, out);
    ASSERT_EQ(why.size(), 1u) << out;
    EXPECT_NE(why[0].find("no record"), std::string::npos) << why[0];
  }
}

}  // namespace
