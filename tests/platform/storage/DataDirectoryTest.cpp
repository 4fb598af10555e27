/*
 * Pins down how DataDirectory picks the data folder from an override, XDG_DATA_HOME and HOME, and
 * how it creates that folder. Resolution is compared purely as text, while creation runs inside a
 * TempDir and is judged by the folder itself and the error text.
 */
#include <gtest/gtest.h>

#include "platform/storage/ScopedEnv.h"
#include "platform/storage/TempDir.h"
#include "storage/DataDirectory.h"

using namespace dh;

using dh::test::ScopedEnv;

TEST(DataDirectory, ResolvesFromOverrideThenXdgThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* override;
    const char* expected;
  };
  // An override comes back exactly as given, with no duskhouse appended, and a trailing slash on
  // the XDG path must not produce a double slash.
  const Case cases[] = {
      {"/x/data", "/home/p", "", "/x/data/duskhouse"},
      {"/x/data/", "/home/p", "", "/x/data/duskhouse"},
      {nullptr, "/home/p", "", "/home/p/.local/share/duskhouse"},
      {"", "/home/p", "", "/home/p/.local/share/duskhouse"},
      {"relative/dir", "/home/p", "", "/home/p/.local/share/duskhouse"},  // XDG: relative is ignored
      {"/x/data", "/home/p", "/tmp/mine", "/tmp/mine"},
  };
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DataDirectory::Resolve(c.override), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST(DataDirectory, EnsureCreatesNestedFoldersAndFailsUnderAFile) {
  dh::test::TempDir dir;
  std::string error;
  EXPECT_TRUE(DataDirectory::Ensure(dir / "a/b/c", error)) << error;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c"));
  EXPECT_TRUE(DataDirectory::Ensure(dir / "a/b/c", error));  // already there

  dh::test::WriteText(dir / "file", "x");
  EXPECT_FALSE(DataDirectory::Ensure(dir / "file/sub", error));
  EXPECT_FALSE(error.empty());
  // Existing is not enough: a path that names a regular file still fails.
  EXPECT_FALSE(DataDirectory::Ensure(dir / "file", error));
}
