// Hostile input from outside: host callbacks naming unknown objects or operations or carrying
// very long or invalid UTF-8 values, and preferences files holding values of the wrong type.
// Each bad input gets exactly one error line and changes nothing; the good ones beside it still
// work.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "host/ScriptedHost.h"
#include "platform/storage/TempDir.h"
#include "storage/PlayerPrefs.h"
#include "ui/Slider.h"
#include "ui/UiComponents.h"

namespace dhrel {

// Takes the host's text as it came.
class Inbox : public dh::Component {
  DH_COMPONENT(Inbox, dh::Component)
 public:
  std::vector<std::string> got;
  // Keeps the calls in order and with their bytes unchanged, so a test can compare the whole list
  // with what it posted.
  void Take(const std::string& text) { got.push_back(text); }
};

DH_REFLECT(Inbox) { t.Op("Take", &Inbox::Take); }

}  // namespace dhrel

using namespace dh;
using dh::test::ReadText;
using dh::test::TempDir;
using dh::test::WriteText;
using dhrel::Inbox;

namespace {

// A small world with a slider starting at 0.4 and two inboxes, one of them on an inactive object.
// The raw pointers belong to the world and last as long as the fixture. Either component pointer
// may stay null when the scene did not come up, so tests assert on it before use.
struct Fixture {
  World world;
  ScriptedHost* host = nullptr;
  Slider* volume = nullptr;
  Inbox* inbox = nullptr;

  Fixture() {
    // Both registrations come before the scene is loaded, because its JSON names the component
    // types by string.
    RegisterUiComponents();
    Inbox::StaticType();
    auto h = std::make_unique<ScriptedHost>(world);
    // The pointer is taken before the move; afterwards the world owns the host and h is empty.
    host = h.get();
    world.Install<HostBridge>(std::move(h));
    world.scenes().AddScene("s", Json::parse(R"({"objects":[
        {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
          {"name":"Volume","components":[{"type":"RectTransform"},
                                         {"type":"Slider","value":0.4}]}]},
        {"name":"ADSS","components":[{"type":"Inbox"}]},
        {"name":"Hidden","active":false,"components":[{"type":"Inbox"}]}]})"));
    world.scenes().LoadScene("s");
    world.step(0.02f);
    volume = world.Find("Canvas/Volume") ? world.Find("Canvas/Volume")->GetComponent<Slider>()
                                         : nullptr;
    // The slider is looked up by path first and by bare name second, so the fixture does not
    // depend on which form Find accepts for a child.
    if (!volume && world.Find("Volume")) volume = world.Find("Volume")->GetComponent<Slider>();
    if (GameObject* adss = world.Find("ADSS")) inbox = adss->GetComponent<Inbox>();
  }
};

std::string Long(size_t n, char c) { return std::string(n, c); }

}  // namespace

TEST(HostileInput, HostCallbacksThatDoNotFitGetOneLineAndNoEffect) {
  struct Case {
    const char* what;
    std::string object, op, text;
  };
  // Each row breaks one thing. 1e999 is beyond even a double, whose largest value is about
  // 1.8e308. In the object name, \xc3 opens a two-byte sequence but \x28 is a plain bracket; in
  // the operation, \xed\xa0\x80 encodes a surrogate. The explicit length 6 keeps the NUL and the x
  // after it: cut at the NUL, the name would be ADSS, which exists and does have Take.
  const std::vector<Case> cases = {
      {"unknown object", "NoSuchObject", "SetValue", "0.5"},
      {"inactive object", "Hidden", "Take", "x"},
      {"unknown operation", "Volume", "NoSuchOp", "0.5"},
      {"operation of another component", "ADSS", "SetValue", "0.5"},
      {"empty names", "", "", ""},
      {"number that is a word", "Volume", "SetValue", "loud"},
      {"number with a trailing space", "Volume", "SetValue", "0.5 "},
      {"number out of range", "Volume", "SetValue", "1e999"},
      {"a megabyte of digits", "Volume", "SetValue", Long(1 << 20, '9')},
      {"invalid UTF-8 number", "Volume", "SetValue", "\xff\xfe\xc0\x80"},
      {"a megabyte of object name", Long(1 << 20, 'x'), "SetValue", "0.5"},
      {"invalid UTF-8 object", "Vol\xc3\x28ume", "Take", "x"},
      {"invalid UTF-8 operation", "ADSS", "Ta\xed\xa0\x80ke", "x"},
      {"NUL inside the object name", std::string("ADSS\0x", 6), "Take", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh world for each case, so no value, queued callback or logged line carries over from
    // the one before.
    Fixture f;
    ASSERT_NE(f.volume, nullptr);
    ASSERT_NE(f.inbox, nullptr);
    LogCapture log;
    // Posting succeeds even for a bad callback, since it is only queued here; names and value are
    // judged while the world steps.
    ASSERT_TRUE(f.host->PostCallback(c.object, c.op, c.text));
    // Several steps rather than one: a callback that stayed queued and failed again would log more
    // than one line.
    for (int i = 0; i < 3; ++i) f.world.step(0.02f);
    EXPECT_EQ(log.errors.size(), 1u) << ::testing::PrintToString(log.errors.size());
    EXPECT_FLOAT_EQ(f.volume->value(), 0.4f);
    EXPECT_TRUE(f.inbox->got.empty());
    EXPECT_EQ(f.host->pendingCallbacks(), 0u);
  }
}

TEST(HostileInput, HostTextsArriveExactlyAsSentWhateverTheirSizeOrEncoding) {
  // The length 10 counts the NUL, which would otherwise end the literal after three characters.
  const std::vector<std::string> texts = {
      "",
      "-1",
      "中文的回调",
      "\xff\xfe\xc0\x80\xed\xa0\x80 not UTF-8",
      std::string("nul\0inside", 10),
      Long(1 << 20, 'a'),
      "\xf0\x9f\x98\x80 outside the BMP",
  };
  Fixture f;
  ASSERT_NE(f.inbox, nullptr);
  LogCapture log;
  for (const std::string& t : texts) f.host->PostCallback("ADSS", "Take", t);
  // A good callback beside bad ones still arrives, in order.
  f.host->PostCallback("NoSuchObject", "Take", "lost");
  // Posted after the one that fails, so the slider moves from 0.4 to 0.75 only if the failure does
  // not stop the queue.
  f.host->PostCallback("Volume", "SetValue", "0.75");
  for (int i = 0; i < 3; ++i) f.world.step(0.02f);
  EXPECT_EQ(f.inbox->got, texts);
  EXPECT_FLOAT_EQ(f.volume->value(), 0.75f);
  // The single line belongs to NoSuchObject; none of the odd texts may add one.
  EXPECT_EQ(log.errors.size(), 1u);
}

TEST(HostileInput, PreferencesOfTheWrongTypeReadAsTheDefaultWithOneLinePerKey) {
  struct Case {
    const char* stored;  // JSON value of the key "K"
    bool asInt;          // read with GetInt (else GetString)
  };
  // Nothing is converted: the text "12" is not an integer, nor is 5 a text. 3000000000 is a whole
  // number but lies above 2147483647, the largest 32-bit int.
  const std::vector<Case> cases = {
      {R"("12")", true},       {"1.5", true},          {"3000000000", true},
      {"-3000000000", true},   {"true", true},         {"null", true},
      {"[1]", true},           {R"({"a":1})", true},   {R"("")", true},
      {"5", false},            {"1.5", false},         {"false", false},
      {"null", false},         {"[]", false},          {R"({"t":"x"})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + (c.asInt ? " as an integer" : " as a text"));
    TempDir dir;
    // The value is pasted in as raw JSON, so 1.5 gives {"K": 1.5, "Coin": 42, "Name": "玩家"}.
    const std::string file = std::string(R"({"K": )") + c.stored + R"(, "Coin": 42, "Name": "玩家"})";
    WriteText(dir / "prefs.json", file);
    // Capturing starts before the preferences are opened, so a line logged while loading counts
    // too.
    LogCapture log;
    PlayerPrefs prefs(dir.path());
    // Three reads against one expected line show that the error is reported once for the key, not
    // once for each read.
    for (int i = 0; i < 3; ++i) {
      if (c.asInt)
        EXPECT_EQ(prefs.GetInt("K", -7), -7);
      else
        EXPECT_EQ(prefs.GetString("K", "default"), "default");
    }
    EXPECT_EQ(log.errors.size(), 1u);
    // The other keys are untouched, and reading changed nothing on the disk.
    EXPECT_EQ(prefs.GetInt("Coin"), 42);
    EXPECT_EQ(prefs.GetString("Name"), "玩家");
    EXPECT_EQ(ReadText(dir / "prefs.json"), file);
    EXPECT_EQ(log.errors.size(), 1u);
    // Setting the key mends it.
    if (c.asInt) {
      EXPECT_TRUE(prefs.SetInt("K", 3));
      // The default -7 differs from the stored 3, so a read that still fell back would show.
      EXPECT_EQ(prefs.GetInt("K", -7), 3);
    } else {
      EXPECT_TRUE(prefs.SetString("K", "ok"));
      EXPECT_EQ(prefs.GetString("K"), "ok");
    }
  }
}
