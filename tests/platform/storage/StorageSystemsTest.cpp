/*
 * Installs the settings and both stores in a World, fetches them back by type, writes through them
 * and steps a few frames. Both stores share one folder, and new instances opened on it afterwards
 * must find the values, which shows that the two do not disturb each other and that the frames
 * leave the data intact.
 */
#include <gtest/gtest.h>

#include "core/Settings.h"
#include "core/World.h"
#include "platform/storage/TempDir.h"
#include "storage/PlayerPrefs.h"
#include "storage/SaveStore.h"

using namespace dh;

TEST(StorageSystems, InstalledInAWorldTheyAreFoundByTypeAndWorkThroughFrames) {
  dh::test::TempDir dir;
  World world;
  world.Install<Settings>(std::make_unique<Settings>());
  world.Install<PlayerPrefs>(std::make_unique<PlayerPrefs>(dir.path()));
  world.Install<SaveStore>(std::make_unique<SaveStore>(dir.path()));
  ASSERT_NE(world.Get<PlayerPrefs>(), nullptr);
  ASSERT_NE(world.Get<SaveStore>(), nullptr);
  ASSERT_NE(world.Get<Settings>(), nullptr);
  EXPECT_TRUE(world.Get<Settings>()->privacyPolicyUrl.empty());

  world.Get<PlayerPrefs>()->SetInt("Coin", 10);
  // The reference stays usable because the World keeps the store installed for the rest of the
  // test.
  SaveStore& saves = *world.Get<SaveStore>();
  saves.OpenWrite("save.txt");
  saves.SetFloat("Sensitivity", 0.4f);
  saves.Commit();
  for (int i = 0; i < 3; ++i) world.step(1.0f / 60);

  EXPECT_EQ(PlayerPrefs(dir.path()).GetInt("Coin"), 10);
  SaveStore fresh(dir.path());
  std::string text;
  ASSERT_TRUE(fresh.OpenRead("save.txt"));
  ASSERT_TRUE(fresh.ReadValueText("Sensitivity", text));
  EXPECT_EQ(text, "0.4");
}
