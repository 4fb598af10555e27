/*
 * Checks how JSON text is turned into C++ structs and how failures are reported. Each struct lists
 * its fields in a Members template, and JsonRecordReader::Parse takes the text, the record to fill
 * and an error string. Fields named by a plain call are required, while Optional and Lenient relax
 * that in different ways. The failure cases are made by editing one good text, so that text and
 * the edits have to stay in step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/JsonRecordReader.h"

using namespace dh;

namespace {

struct Item {
  int32_t x = 0;
  template <class V>
  void Members(V& v) {
    v("x", x);
  }
};

struct Inner {
  std::string city;
  int32_t count = 0;
  template <class V>
  void Members(V& v) {
    v("city", city)("count", count);
  }
};

struct Record {
  bool flag = false;
  int64_t big = 0;
  double ratio = 0;
  std::string name = "unset";
  Inner data;
  std::vector<Item> items;
  int32_t rest = 7;  // optional
  template <class V>
  void Members(V& v) {
    v("flag", flag)("big", big)("ratio", ratio)("name", name)("data", data)("items", items);
    v.Optional("rest", rest);
  }
};

// big is above the 32-bit range, and extra has no counterpart in Record, so it must be skipped.
// The test below searches this text for exact substrings, so spacing and key order matter.
const char* kGood =
    R"({"flag":true,"big":5000000000,"ratio":0.5,"name":"成都市","extra":{"x":[1,2]},)"
    R"("data":{"city":"南京市","count":3},"items":[{"x":1},{"x":-2}]})";

TEST(JsonRecordReaderTest, ReadsMembersByNameAndIgnoresOthers) {
  Record r;
  std::string error;
  ASSERT_TRUE(JsonRecordReader::Parse(kGood, r, error)) << error;
  EXPECT_TRUE(r.flag);
  EXPECT_EQ(r.big, 5000000000);
  EXPECT_DOUBLE_EQ(r.ratio, 0.5);
  EXPECT_EQ(r.name, "成都市");
  EXPECT_EQ(r.data.city, "南京市");
  EXPECT_EQ(r.data.count, 3);
  ASSERT_EQ(r.items.size(), 2u);
  EXPECT_EQ(r.items[1].x, -2);
  EXPECT_EQ(r.rest, 7) << "an absent optional member keeps its default";
}

TEST(JsonRecordReaderTest, BadAnswersFailWithThePlaceAndLeaveTheRecordAsItWas) {
  struct Case {
    const char* what;
    std::string text;
    const char* error;
  };
  // Replaces the first occurrence only. The text in from must occur in kGood, because find would
  // otherwise return npos and replace would throw std::out_of_range.
  auto with = [](const std::string& from, const std::string& to) {
    std::string s = kGood;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  // The numeric rows sit just outside the limits: 2147483648 is one above the int32 maximum and
  // -2147483649 one below its minimum. 18446744073709551615 fits an unsigned 64-bit integer but
  // not int64_t.
  const std::vector<Case> cases = {
      {"malformed", "{\"flag\":tru", "not valid JSON"},
      {"empty", "", "not valid JSON"},
      {"not an object", "[1,2]", "the answer: not an object"},
      {"missing nested member", with("\"city\":\"南京市\",", ""), "data.city: missing"},
      {"missing object", with("\"data\":{\"city\":\"南京市\",\"count\":3},", ""), "data: missing"},
      {"null object", with("{\"city\":\"南京市\",\"count\":3}", "null"), "data: not an object"},
      {"text for a number", with("\"count\":3", "\"count\":\"3\""), "data.count: not a whole number"},
      {"fraction for an integer", with("\"count\":3", "\"count\":3.5"), "data.count: not a whole number"},
      {"int32 overflow", with("\"count\":3", "\"count\":2147483648"), "data.count: number out of range"},
      {"int32 underflow", with("\"count\":3", "\"count\":-2147483649"), "data.count: number out of range"},
      {"int64 overflow", with("5000000000", "18446744073709551615"), "big: number out of range"},
      {"number for a bool", with("\"flag\":true", "\"flag\":1"), "flag: not true or false"},
      {"number for a text", with("\"name\":\"成都市\"", "\"name\":5"), "name: not a text"},
      {"bad list item", with("{\"x\":-2}", "{\"x\":\"no\"}"), "items[1].x: not a whole number"},
      {"object for a list", with("[{\"x\":1},{\"x\":-2}]", "{}"), "items: not a list"},
      {"optional of the wrong type", with("\"flag\":true", "\"flag\":true,\"rest\":\"1\""), "rest: not a whole number"},
      {"huge number", with("0.5", "1e999"), "not valid JSON"},
      {"invalid UTF-8", with("成都市", "\xff\xfe"), "not valid JSON"},
  };
  for (const Case& c : cases) {
    Record r;
    // Differs from both the default and the name in kGood, so a reset and a partial write would
    // each show. In the bad list item row items[0] is valid, yet items must still end up empty.
    r.name = "before";
    std::string error;
    EXPECT_FALSE(JsonRecordReader::Parse(c.text, r, error)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(r.name, "before") << c.what;
    EXPECT_TRUE(r.items.empty()) << c.what;
  }
}

TEST(JsonRecordReaderTest, DeepNestingInTheInputIsRejectedOrIgnoredWithoutCrashing) {
  // Nesting the record does not name costs nothing but the parse.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  Record r;
  std::string error;
  EXPECT_FALSE(JsonRecordReader::Parse(deep, r, error));
  EXPECT_NE(error.find("not an object"), std::string::npos) << error;
}

}  // namespace

namespace {

struct Loose {
  std::string city;
  int32_t stamp = -1;
  std::string note = "unset";
  template <class V>
  void Members(V& v) {
    // Unlike Optional, which still fails on a wrong type, Lenient falls back to the default for a
    // missing or unsuitable value.
    v("city", city).Lenient("stamp", stamp).Lenient("note", note);
  }
};

TEST(JsonRecordReaderTest, ALenientMemberThatDoesNotFitKeepsItsDefaultAndTheRestIsRead) {
  // 1728266400000 is a whole number but too large for int32_t, so stamp stays -1, just as it does
  // for a text or a fraction.
  struct Case {
    const char* json;
    int32_t stamp;
    const char* note;
  } cases[] = {
      {R"({"city":"a","stamp":5,"note":"n"})", 5, "n"},
      {R"({"city":"a"})", -1, "unset"},
      {R"({"city":"a","stamp":1728266400000,"note":null})", -1, "unset"},
      {R"({"city":"a","stamp":"5","note":7})", -1, "unset"},
      {R"({"city":"a","stamp":2.5,"note":["x"]})", -1, "unset"},
  };
  for (const Case& c : cases) {
    Loose r;
    std::string error;
    ASSERT_TRUE(JsonRecordReader::Parse(c.json, r, error)) << c.json << ": " << error;
    EXPECT_EQ(r.city, "a") << c.json;
    EXPECT_EQ(r.stamp, c.stamp) << c.json;
    EXPECT_EQ(r.note, c.note) << c.json;
  }
  Loose r;
  std::string error;
  EXPECT_FALSE(JsonRecordReader::Parse(R"({"stamp":5})", r, error)) << "the required member still decides";
  EXPECT_EQ(error, "city: missing");
}

}  // namespace
