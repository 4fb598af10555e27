/*
 * Runs DesktopUrlOpener against a fake xdg-open script placed first on PATH and reads back what
 * the script was given. Accepted addresses must reach it as exactly one unchanged argument;
 * refused ones must return false, log one error and leave the script unrun. The script's output
 * file is the evidence in both directions, so the opener is configured to wait until the script
 * has exited.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "core/Application.h"
#include "core/Log.h"
#include "host/DesktopUrlOpener.h"
#include "platform/storage/ScopedEnv.h"
#include "platform/storage/TempDir.h"

using namespace dh;
using dh::test::FileExists;
using dh::test::ReadText;
using dh::test::ScopedEnv;
using dh::test::TempDir;
using dh::test::WriteText;

namespace {

// A stand-in `xdg-open` first on PATH that writes its argument count and then each argument on
// a line of its own into `argv.txt`.
class FakeOpener {
 public:
  // The old PATH stays behind the fake's directory, so commands such as touch could still be found
  // if a shell did interpret an address.
  explicit FakeOpener(int exitCode = 0)
      : path_(std::string(dir_.path()) + "/bin:" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")),
        env_("PATH", path_.c_str()) {
    const std::string script = dir_ / "bin/xdg-open";
    // The arguments are written before the exit, so ran() is true even when the script reports
    // failure.
    WriteText(script, "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" +
                          output() + "'\nexit " + std::to_string(exitCode) + "\n");
    ::chmod(script.c_str(), 0755);
  }
  std::string output() const { return dir_ / "argv.txt"; }
  std::string dir(const char* name) const { return dir_ / name; }
  bool ran() const { return FileExists(output()); }

 private:
  // The order matters: path_ is built from dir_, and env_ from path_. Destruction runs backwards,
  // so the PATH guard goes before the directory it points into.
  TempDir dir_;
  std::string path_;
  ScopedEnv env_;
};

// Waiting makes the output file complete when Open returns and lets a non-zero exit code count as
// a failure.
DesktopUrlOpener Waiting() {
  DesktopUrlOpener::Config c;
  c.waitForExit = true;
  return DesktopUrlOpener(c);
}

}  // namespace

TEST(DesktopUrlOpener, AddressIsOneArgumentWhateverShellSyntaxItHolds) {
  FakeOpener fake;
  const std::string marker = fake.dir("pwned");
  // ${IFS} takes the place of a space, because an address with a real space is refused before the
  // opener runs. The marker file would appear if some embedded command were executed.
  const std::string urls[] = {
      "https://store.test.net/store/apps/details?id=com.Moonquill.Duskhouse",
      "https://a.test/x;touch${IFS}" + marker + ";",
      "https://a.test/$(touch${IFS}" + marker + ")",
      "https://a.test/`touch${IFS}" + marker + "`",
      "https://a.test/?a=1&&touch${IFS}" + marker + "|cat>" + marker,
      "https://a.test/'\"quoted\"'\\",
      "mailto:kefu@moonquill.example",
  };
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    // Without this, an address that never reached the script could be compared with the previous
    // one's output.
    std::filesystem::remove(fake.output());
    LogCapture log;
    EXPECT_TRUE(Waiting().Open(url));
    EXPECT_EQ(ReadText(fake.output()), "1\n" + url + "\n");
    EXPECT_FALSE(FileExists(marker));
    EXPECT_TRUE(log.errors.empty());
  }
}

TEST(DesktopUrlOpener, StoreAppAddressIsLoggedAndNotOpened) {
  FakeOpener fake;
  // The upper-case form shows that the scheme is matched regardless of case.
  for (const char* url : {"market://details?id=com.Moonquill.Duskhouse", "MARKET://details?id=x"}) {
    LogCapture log;
    EXPECT_FALSE(Waiting().Open(url));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(url), std::string::npos);
  }
  EXPECT_FALSE(fake.ran());
}

TEST(DesktopUrlOpener, OtherSchemesAndMalformedAddressesAreRefused) {
  FakeOpener fake;
  // The explicit length 17 is 15 characters of address plus the zero byte and the x; without it
  // the string would end at the zero.
  const std::vector<std::string> urls = {"", "file:///etc/passwd", "javascript:alert(1)", "-h", "--help", "www.test.net",
                                "https://a.test/a b", "https://a.test/\n--x", std::string("https://a.test/\0x", 17),
                                "https://" + std::string(9000, 'a')};
  for (const std::string& url : urls) {
    LogCapture log;
    EXPECT_FALSE(Waiting().Open(url)) << url;
    EXPECT_EQ(log.errors.size(), 1u) << url;
  }
  EXPECT_FALSE(fake.ran());
}

TEST(DesktopUrlOpener, MissingOrFailingOpenerIsLogged) {
  {
    // An empty directory as the whole PATH means there is no opener to find. The block ends this
    // override before FakeOpener reads PATH for itself.
    TempDir empty;
    ScopedEnv path("PATH", empty.path().c_str());
    LogCapture log;
    EXPECT_FALSE(Waiting().Open("https://a.test/"));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(log.HasError("xdg-open"));
  }
  FakeOpener failing(4);
  LogCapture log;
  EXPECT_FALSE(Waiting().Open("https://a.test/"));
  EXPECT_TRUE(failing.ran());
  EXPECT_EQ(log.errors.size(), 1u);
}

TEST(DesktopUrlOpener, InstalledOpenerServesApplicationOpenUrl) {
  FakeOpener fake;
  Application app;
  DesktopUrlOpener::Config c;
  c.waitForExit = true;
  DesktopUrlOpener::Install(app, c);
  EXPECT_TRUE(app.OpenURL("https://a.test/policy.html"));
  EXPECT_EQ(app.lastOpenedUrl(), "https://a.test/policy.html");
  EXPECT_EQ(ReadText(fake.output()), "1\nhttps://a.test/policy.html\n");
  LogCapture log;
  EXPECT_FALSE(app.OpenURL("market://details?id=com.Moonquill.Duskhouse"));
  EXPECT_EQ(log.errors.size(), 1u);
}
