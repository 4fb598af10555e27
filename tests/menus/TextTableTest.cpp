#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "menus/VariblesGlobalText.h"

using namespace dh;
using namespace duskhouse;

namespace {

// The texts whose punctuation or spacing is easy to get wrong, byte for byte.
TEST(TextTableTest, TrickyTextsAreExact) {
  struct Case {
    const char* field;
    const char* got;
    const char* want;
  };
  const Case cases[] = {
      {"Text29 ASCII exclamation", VariblesGlobalText::Text29, "\xE8\x83\x9C\xE5\x88\xA9!"},  // 胜利!
      {"Text42 space after the line break", VariblesGlobalText::Text42, "你只有一次尝试。\n 敌人更快."},
      {"Text33 full-width question mark", VariblesGlobalText::Text33, "您位于安全区域。\n请给1分钟时间。\n你喜欢玩吗？"},
      {"Text47 space after the line break", VariblesGlobalText::Text47, "村庄\n 潘塞尔希尔"},
      {"Text53 ASCII question mark", VariblesGlobalText::Text53, "我设法逃离了疯狂的旧时代。\n但是我该去哪里，我在哪里?"},
      {"Text12 full-width stop, then ASCII stop", VariblesGlobalText::Text12, "你需要一些锋利的东西才能打开保险箱。\n一把螺丝刀就可以了."},
      {"Text44 full-width comma before the break", VariblesGlobalText::Text44, "你需要一把锤子和钉子，\n来修复梯子."},
      {"Text19 no punctuation", VariblesGlobalText::Text19, "工作台"},
      {"NO_translate2 five line breaks", VariblesGlobalText::NO_translate2,
       "请记住，纵观历史，\n存在过\n暴君和\n杀人犯，有一段时间，\n他们似乎所向披靡。但最终，\n他们总是会倒下。总是."},
  };
  for (const Case& c : cases) EXPECT_EQ(std::string(c.got), std::string(c.want)) << c.field;
  // The two marks that look alike on screen must be the bytes they are meant to be.
  EXPECT_EQ(std::string(VariblesGlobalText::Text33).substr(std::strlen(VariblesGlobalText::Text33) - 3), "\xEF\xBC\x9F");
  EXPECT_EQ(std::string(VariblesGlobalText::Text42).back(), '.');
}

TEST(TextTableTest, AllSixtyThreeFieldsAreFilledAndNamedInOrder) {
  const auto& entries = VariblesGlobalText::Entries();
  ASSERT_EQ(entries.size(), 63u);
  for (int i = 0; i < 61; ++i) EXPECT_EQ(std::string(entries[i].field), "Text" + std::to_string(i + 1));
  EXPECT_STREQ(entries[61].field, "NO_translate1");
  EXPECT_STREQ(entries[62].field, "NO_translate2");
  std::set<std::string> distinct;
  for (const auto& e : entries) {
    EXPECT_GT(std::strlen(e.text), 0u) << e.field;
    // No text ends a line in a stray space or carries a carriage return.
    EXPECT_EQ(std::strchr(e.text, '\r'), nullptr) << e.field;
    EXPECT_EQ(std::strstr(e.text, " \n"), nullptr) << e.field;
    distinct.insert(e.text);
  }
  EXPECT_EQ(distinct.size(), 63u);
  // The entries are the fields themselves, not copies that could drift.
  EXPECT_STREQ(entries[22].text, VariblesGlobalText::Text23);
  EXPECT_STREQ(entries[62].text, VariblesGlobalText::NO_translate2);
}

}  // namespace
