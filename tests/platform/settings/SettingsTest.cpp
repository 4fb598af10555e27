/*
 * Checks how settings are read from JSON text or from a file, and what is left in the object when
 * the input is bad. Two kinds of failure are kept apart: a bad value or unknown key is logged and
 * skipped while loading still returns true, but a file that is missing, broken or not an object
 * returns false and changes nothing the tests look at. Each test fills a fresh Settings and holds
 * a LogCapture over the load, so the number, order and wording of the error lines count as part of
 * the behaviour. The expected text includes line and column positions, so even the spacing of the
 * JSON literals matters.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "core/Settings.h"
#include "platform/storage/TempDir.h"

using namespace dh;
using Json = nlohmann::json;

TEST(Settings, EveryKeyOfAFileApplies) {
  Settings s;
  LogCapture log;
  EXPECT_TRUE(s.LoadText(R"({
    "geolocationHost": "https://geo.test.net",
    "webStoreHost": "http://store.test.net",
    "privacyPolicyUrl": "https://test.net/policy.html",
    "supportMailDomain": "mail.test.net",
    "connectivityProbeUrl": "https://probe.test.net/ok",
    "windowWidth": 1920, "windowHeight": 1080, "fullscreen": true,
    "seed": 12345678901234, "dataDir": "/srv/dh"
  })", "test"));
  // An empty log shows that all ten keys are known to the reader, since an unknown key would have
  // left a line.
  EXPECT_TRUE(log.errors.empty());
  EXPECT_EQ(s.geolocationHost, "https://geo.test.net");
  EXPECT_EQ(s.webStoreHost, "http://store.test.net");
  EXPECT_EQ(s.privacyPolicyUrl, "https://test.net/policy.html");
  EXPECT_EQ(s.supportMailDomain, "mail.test.net");
  EXPECT_EQ(s.connectivityProbeUrl, "https://probe.test.net/ok");
  EXPECT_EQ(s.windowWidth, 1920);
  EXPECT_EQ(s.windowHeight, 1080);
  EXPECT_TRUE(s.fullscreen);
  // seeded records that a seed was given at all, which the number alone could not tell.
  EXPECT_TRUE(s.seeded);
  // 12345678901234 is far above 4294967295, the largest 32-bit value, so a seed cut to 32 bits
  // would fail here.
  EXPECT_EQ(s.seed, 12345678901234u);
  EXPECT_EQ(s.dataDir, "/srv/dh");
}

TEST(Settings, BuiltInDefaultsPassTheirOwnChecks) {
  // Feeding the defaults back through the file reader must change nothing and log nothing,
  // or the built-in values would be ones a settings file could not even state.
  Settings d;
  EXPECT_TRUE(d.privacyPolicyUrl.empty());
  // The default has no seed, so null stands in for it: the reader must take null without an error
  // and leave seeded false.
  Json doc = {{"geolocationHost", d.geolocationHost},   {"webStoreHost", d.webStoreHost},
              {"privacyPolicyUrl", d.privacyPolicyUrl}, {"supportMailDomain", d.supportMailDomain},
              {"connectivityProbeUrl", d.connectivityProbeUrl}, {"windowWidth", d.windowWidth},
              {"windowHeight", d.windowHeight},         {"fullscreen", d.fullscreen},
              {"seed", nullptr},                        {"dataDir", d.dataDir}};
  Settings s;
  LogCapture log;
  EXPECT_TRUE(s.LoadText(doc.dump(), "defaults"));
  EXPECT_TRUE(log.errors.empty()) << ::testing::PrintToString(log.errors);
  EXPECT_EQ(s.geolocationHost, d.geolocationHost);
  EXPECT_EQ(s.supportMailDomain, d.supportMailDomain);
  EXPECT_FALSE(s.seeded);
}

TEST(Settings, BadValuesAreLoggedAndDefaultedWhileTheRestApplies) {
  struct Case {
    const char* entry;
    const char* key;
  };
  // Each row is one member of a JSON object, paired with the key its error line must name. The
  // policy row uses the delimiter x because its text contains a bracket followed by a quote, which
  // would end a plain raw string early.
  const Case cases[] = {
      {R"("geolocationHost": 5)", "geolocationHost"},
      {R"("geolocationHost": "geo.test.net")", "geolocationHost"},  // no scheme
      {R"("webStoreHost": "ftp://store.test.net")", "webStoreHost"},
      {R"("webStoreHost": "")", "webStoreHost"},  // only the policy address may be empty
      {R"x("privacyPolicyUrl": "javascript:alert(1)")x", "privacyPolicyUrl"},
      {R"("connectivityProbeUrl": "https://a b")", "connectivityProbeUrl"},
      {R"("supportMailDomain": "kefu@test.net")", "supportMailDomain"},
      {R"("supportMailDomain": "")", "supportMailDomain"},
      {R"("windowWidth": "1920")", "windowWidth"},
      {R"("windowWidth": 1920.5)", "windowWidth"},
      {R"("windowHeight": 0)", "windowHeight"},
      {R"("windowHeight": 99999999999)", "windowHeight"},
      {R"("fullscreen": 1)", "fullscreen"},
      {R"("seed": -1)", "seed"},
      {R"("seed": "7")", "seed"},
      {R"("dataDir": ["/a"])", "dataDir"},
      {R"("windowSize": [800, 600])", "windowSize"},  // unknown key
  };
  // An untouched object supplies the expected values, so this test need not change when a default
  // does.
  const Settings defaults;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Settings s;
    LogCapture log;
    // The good key sits after the bad one: one bad value must not stop the reading.
    EXPECT_TRUE(s.LoadText(std::string("{") + c.entry + R"(, "zzz_marker_is_unknown": 0})", "test.json"));
    // One line is for the bad entry and one for the marker, itself an unknown key, which proves
    // that reading went on. The marker's name sorts after every key in the table, so the bad entry
    // comes first whether members are taken in file order or by name.
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_NE(log.errors[0].find(c.key), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find("test.json"), std::string::npos);
    EXPECT_EQ(s.geolocationHost, defaults.geolocationHost);
    EXPECT_EQ(s.webStoreHost, defaults.webStoreHost);
    EXPECT_EQ(s.privacyPolicyUrl, defaults.privacyPolicyUrl);
    EXPECT_EQ(s.connectivityProbeUrl, defaults.connectivityProbeUrl);
    EXPECT_EQ(s.supportMailDomain, defaults.supportMailDomain);
    EXPECT_EQ(s.windowWidth, defaults.windowWidth);
    EXPECT_EQ(s.windowHeight, defaults.windowHeight);
    EXPECT_EQ(s.fullscreen, defaults.fullscreen);
    EXPECT_EQ(s.seeded, defaults.seeded);
    EXPECT_EQ(s.dataDir, defaults.dataDir);
  }
}

TEST(Settings, OneBadKeyDoesNotCostTheOthers) {
  Settings s;
  LogCapture log;
  EXPECT_TRUE(s.LoadText(R"({"windowWidth": "wide", "windowHeight": 900, "seed": 3})", "f"));
  EXPECT_EQ(log.errors.size(), 1u);
  // 1280 is the default width written out. It is repeated in the tests below, so a new default has
  // to be changed in each of them.
  EXPECT_EQ(s.windowWidth, 1280);
  EXPECT_EQ(s.windowHeight, 900);
  EXPECT_TRUE(s.seeded);
  EXPECT_EQ(s.seed, 3u);
}

// A number JSON cannot hold costs its key, as any other bad value does; the line says which.
TEST(Settings, OneBadNumberCostsOnlyItsKey) {
  // The first three words are not JSON at all, while 1e400 is well formed but too large for a
  // double. All four must end the same way.
  for (const char* bad : {"NaN", "Infinity", "-Infinity", "1e400"}) {
    SCOPED_TRACE(bad);
    Settings s;
    LogCapture log;
    EXPECT_TRUE(s.LoadText(std::string(R"({"windowHeight": 900, "windowWidth": )") + bad + R"(, "seed": 3})", "f.json"));
    EXPECT_EQ(s.windowWidth, 1280);
    EXPECT_EQ(s.windowHeight, 900);
    EXPECT_EQ(s.seed, 3u);
    // A bad number leaves two lines: the first gives its place in the text, the second names the
    // key that lost its value.
    ASSERT_EQ(log.errors.size(), 2u) << ::testing::PrintToString(log.errors);
    // Column 38 is where the number starts: the text before it, from the opening brace to the
    // space after "windowWidth":, is 37 characters long.
    EXPECT_NE(log.errors[0].find("f.json:1:38: '" + std::string(bad) + "'"), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[1].find("\"windowWidth\""), std::string::npos) << log.errors[1];
  }
  // Seeds past 64 bits and negative ones are refused, not wrapped.
  Settings s;
  LogCapture log;
  EXPECT_TRUE(s.LoadText(R"({"seed": 1e400})", "f.json"));
  EXPECT_FALSE(s.seeded);
}

TEST(Settings, UnusableFileKeepsEveryDefault) {
  dh::test::TempDir dir;
  dh::test::WriteText(dir / "broken.json", R"({"windowWidth": 1920, "seed": )");
  dh::test::WriteText(dir / "list.json", R"([{"windowWidth": 1920}])");
  // Three ways to be unusable: no file, a file cut off in the middle, and valid JSON whose top
  // level is a list.
  for (const std::string& path : {dir / "missing.json", dir / "broken.json", dir / "list.json"}) {
    SCOPED_TRACE(path);
    Settings s;
    LogCapture log;
    EXPECT_FALSE(s.LoadFile(path));
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(path), std::string::npos);
    // Each with its own reason: a broken file is not called "not a JSON object".
    const char* reason = path == dir / "list.json" ? "is not a JSON object"
                         : path == dir / "broken.json" ? "broken.json:1:31: syntax error"
                                                       : "missing.json: not found";
    EXPECT_NE(log.errors[0].find(reason), std::string::npos) << log.errors[0];
    // The broken file states a width of 1920 before the fault, so still seeing 1280 shows that
    // nothing is applied from a file that fails to parse.
    EXPECT_EQ(s.windowWidth, 1280);
    EXPECT_FALSE(s.seeded);
  }
}

TEST(Settings, FileLoadsFromDisk) {
  dh::test::TempDir dir;
  dh::test::WriteText(dir / "s.json", "{\"supportMailDomain\": \"kefu.test.net\", \"fullscreen\": true}\n");
  Settings s;
  EXPECT_TRUE(s.LoadFile(dir / "s.json"));
  EXPECT_EQ(s.supportMailDomain, "kefu.test.net");
  EXPECT_TRUE(s.fullscreen);
}
