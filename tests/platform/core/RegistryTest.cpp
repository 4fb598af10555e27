#include <gtest/gtest.h>

#include "core/Reflect.h"
#include "core/Registry.h"

namespace {

int resets = 0;

// A class nothing in this binary names before the test runs: it is in the registry because
// its table registered it when the program started.
class SelfListed : public dh::Component {
  DH_COMPONENT(SelfListed, dh::Component)
 public:
  static inline int counter = 7;
  static void Reset() {
    counter = 0;
    ++resets;
  }
  void OnMouseDown() override {}
};
DH_REFLECT(SelfListed) {
  using namespace dh::lookup;
  t.Looks({Obj("Door"), Optional(Tag("Bot")), InScene("game2", Res("sound/x"))});
  t.Looks({Obj("Door"), Field(Scene("NameChapter"))});  // the repeat is kept once
  t.StaticReset(&SelfListed::Reset);
}

class Plain : public dh::Component {
  DH_COMPONENT(Plain, dh::Component)
};
DH_REFLECT(Plain) {}

TEST(Registry, AClassIsListedFromItsOwnTableWithItsLookupsAndReset) {
  const dh::TypeInfo* t = dh::Registry::Get().Find("SelfListed");
  ASSERT_NE(t, nullptr) << "registered at start, before anything asked for it";
  EXPECT_TRUE(t->concrete());
  EXPECT_TRUE(t->takesTaps());
  EXPECT_FALSE(Plain::StaticType().takesTaps());

  using namespace dh::lookup;
  const std::vector<dh::Lookup> want = {Obj("Door"), Optional(Tag("Bot")),
                                        InScene("game2", Res("sound/x")),
                                        Field(Scene("NameChapter"))};
  EXPECT_EQ(t->lookups(), want);
  EXPECT_EQ(t->lookups()[2].onlyIn, "game2");
  EXPECT_EQ(t->lookups()[1].flags, unsigned{dh::kLookupOptional});

  SelfListed::counter = 7;
  resets = 0;
  dh::Registry::Get().ResetAllStatics();
  EXPECT_EQ(SelfListed::counter, 0);
  EXPECT_EQ(resets, 1) << "each class's reset runs once";
}

}  // namespace
