/*
 * Tests the way from a path on disk to a parsed JSON value: FileReader turns a path into bytes or
 * a status with a reason, Log::Printable makes text fit for a log line, and JsonReader turns text
 * into a value or an error with its position. The file tests build what they need in a TempDir,
 * read it and compare status and reason. Most JSON tests parse strings directly; the last goes
 * through ReadFile to show that a file error stays distinct from damaged content. Open failures
 * planted through FileReader's test seam must be cleared before a normal read is expected.
 */
#include "core/FileReader.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/JsonReader.h"
#include "core/Log.h"
#include "platform/core/SpecialFiles.h"
#include "platform/storage/TempDir.h"

namespace dh {
namespace {

using test::TempDir;
using test::WriteText;

// Reads on a thread of its own: a read that blocks fails the test after 2 s instead of hanging.
FileRead ReadInTime(const std::string& path, size_t cap) {
  // The thread and this function share ownership, because a read that blocks outlives this call
  // and may still write its result later. A local captured by reference would be gone by then.
  auto out = std::make_shared<FileRead>();
  const bool ended = test::EndsWithin(std::chrono::seconds(2), [out, path, cap] { *out = FileReader::Read(path, cap); });
  if (!ended) {
    ADD_FAILURE() << path << ": the read did not come back within 2 s";
    // Returns a fresh result, not *out, which the thread left behind may still be writing.
    return {};
  }
  return *out;
}

// One kind of path and the answer expected for it. `make` returns false when the setup itself
// failed, which ends the test before the read.
struct Case {
  const char* name;
  std::function<bool(const TempDir&, std::string&)> make;  // sets the path to read
  FileStatus status;
  // An empty string is found in every reason, so the Ok rows do not check the reason at all.
  const char* reason;  // part of the reason
  size_t bytes;        // on Ok
};

// The FIFO has no writer and /dev/zero has no end, so a plain open or read of either could hang.
// That is why the loop goes through ReadInTime.
TEST(FileReader, EachKindOfPathComesBackInTimeWithItsStatusAndReason) {
  // The rows of 64 and 65 bytes sit on either side of the cap of 64 passed below: the first comes
  // back whole, the second as TooLarge with no bytes. The looping link points at itself, so stat
  // gives up on it without learning what kind of file it is, hence ReadFailed.
  const Case cases[] = {
      {"regular", [](const TempDir& d, std::string& p) { WriteText(p = d / "a.json", "{\"a\":1}"); return true; },
       FileStatus::Ok, "", 7},
      {"empty", [](const TempDir& d, std::string& p) { WriteText(p = d / "e.json", ""); return true; },
       FileStatus::Ok, "", 0},
      {"at the cap", [](const TempDir& d, std::string& p) { WriteText(p = d / "c", std::string(64, 'x')); return true; },
       FileStatus::Ok, "", 64},
      {"one past the cap", [](const TempDir& d, std::string& p) { WriteText(p = d / "h", std::string(65, 'x')); return true; },
       FileStatus::TooLarge, "larger than 64 bytes", 0},
      {"missing", [](const TempDir& d, std::string& p) { p = d / "none.json"; return true; },
       FileStatus::NotFound, "not found", 0},
      {"under a file", [](const TempDir& d, std::string& p) { WriteText(d / "f", "x"); p = d / "f/x.json"; return true; },
       FileStatus::NotFound, "not found", 0},
      {"no name", [](const TempDir&, std::string& p) { p.clear(); return true; },
       FileStatus::NotFound, "no file name", 0},
      {"folder", [](const TempDir& d, std::string& p) { return test::MakeFolder(p = d / "dir.json"); },
       FileStatus::NotRegular, "is a folder", 0},
      {"FIFO", [](const TempDir& d, std::string& p) { return test::MakeFifo(p = d / "fifo.json"); },
       FileStatus::NotRegular, "is a FIFO", 0},
      {"socket", [](const TempDir& d, std::string& p) { return test::MakeSocket(p = d / "sock"); },
       FileStatus::NotRegular, "is a socket", 0},
      {"device", [](const TempDir&, std::string& p) { p = "/dev/zero"; return true; },
       FileStatus::NotRegular, "is a device", 0},
      {"link to a file", [](const TempDir& d, std::string& p) {
         WriteText(d / "t.json", "[1]");
         return test::MakeLink(d / "t.json", p = d / "l.json");
       }, FileStatus::Ok, "", 3},
      {"link to a FIFO", [](const TempDir& d, std::string& p) {
         // The link is made only once the FIFO exists. The status must describe what the link
         // leads to, not the link.
         return test::MakeFifo(d / "q") && test::MakeLink(d / "q", p = d / "lq.json");
       }, FileStatus::NotRegular, "is a FIFO", 0},
      {"link loop", [](const TempDir& d, std::string& p) { return test::MakeLink(d / "loop", p = d / "loop"); },
       FileStatus::ReadFailed, "stat failed", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::string path;
    ASSERT_TRUE(c.make(dir, path));
    const FileRead r = ReadInTime(path, 64);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.path, path);
    EXPECT_NE(r.reason.find(c.reason), std::string::npos) << r.reason;
    EXPECT_EQ(r.bytes.size(), c.bytes);
    if (c.status != FileStatus::Ok) {
      // rfind with position 0 can match only at the start, so this is a "starts with" check. For
      // the empty path the prefix is just ": ".
      EXPECT_EQ(r.Describe().rfind(path + ": ", 0), 0u) << r.Describe();
    }
  }
}

TEST(FileReader, ReadsTheWholeFileByteForByte) {
  TempDir dir;
  std::string bytes(300000, '\0');
  // Multiplying by 7 alone would repeat every 256 bytes; i / 251 shifts the pattern as it goes.
  // Byte 0 is 0 and byte 256 is 1792 + 1, which is cut to 1, so a 4096-byte block read twice or
  // swapped with its neighbour would show.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  WriteText(dir / "big.bin", bytes);
  const FileRead r = FileReader::Read(dir / "big.bin", bytes.size());
  ASSERT_TRUE(r.ok()) << r.reason;
  EXPECT_EQ(r.bytes, bytes);
}

// The system's refusals by their error numbers, driven through the test seam (root reads any
// file whatever its mode); the real refusal is below.
TEST(FileReader, RefusalsAtTheOpenAreToldApart) {
  const std::pair<int, FileStatus> cases[] = {
      {EACCES, FileStatus::NotAllowed}, {EPERM, FileStatus::NotAllowed},
      {EIO, FileStatus::ReadFailed},    {EMFILE, FileStatus::ReadFailed},
  };
  TempDir dir;
  const std::string path = dir / "p.json";
  WriteText(path, "{}");
  for (auto [err, status] : cases) {
    SCOPED_TRACE(err);
    FileReader::FailOpenForTests(path, err);
    const FileRead r = FileReader::Read(path);
    EXPECT_EQ(r.status, status);
    EXPECT_TRUE(r.bytes.empty());
  }
  // The same untouched file must now read Ok, which shows that the refusals above came from the
  // seam and not from the file.
  FileReader::ClearFailuresForTests();
  EXPECT_TRUE(FileReader::Read(path).ok());
}

// The child gives up its group before its user, since after setuid it may no longer change the
// group. Exit code 10 means it could not drop root, 1 a wrong answer and 0 the expected refusal.
TEST(FileReader, AFileThePlayerMayNotReadIsNotAllowed) {
  TempDir dir;
  const std::string path = dir / "locked.json";
  WriteText(path, "{}");
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  // The child may run as another user, who needs search permission on the folder to get as far as
  // the file. Without it the refusal would not come from the file's own mode.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  // Root ignores the mode: the check runs as nobody in a child process.
  EXPECT_EXIT(
      {
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
        const FileRead r = FileReader::Read(path);
        ::_exit(r.status == FileStatus::NotAllowed && r.reason == "permission denied" ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(FileReader, DescribeEscapesWhatDoesNotPrint) {
  // Filled in by hand, with no file behind it. In the expected text, \x0ab is the two-digit escape
  // \x0a followed by the letter b.
  FileRead r;
  r.path = "/tmp/a\nb\xff.json";
  r.reason = "not found";
  EXPECT_EQ(r.Describe(), "/tmp/a\\x0ab\\xff.json: not found");
}

TEST(LogPrintable, KeepsPrintableUtf8AndEscapesTheRest) {
  // Bytes are escaped one by one, so a bad sequence of three bytes gives three escapes. The text
  // with a NUL is built with its length, 6, because a plain literal would end at the NUL.
  const std::pair<std::string, std::string> cases[] = {
      {"plain text", "plain text"},
      {"\xe4\xb8\xad\xe6\x96\x87", "\xe4\xb8\xad\xe6\x96\x87"},       // Chinese stays
      {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},                       // outside the BMP
      {"tab\there", "tab\\x09here"},
      {std::string("nul\0in", 6), "nul\\x00in"},
      {"\x7f", "\\x7f"},
      {"\xc2\x85", "\\xc2\\x85"},                                     // a C1 control
      {"\xff\xfe", "\\xff\\xfe"},                                     // not UTF-8
      {"\xe4\xb8", "\\xe4\\xb8"},                                     // cut short
      {"\xc0\xaf", "\\xc0\\xaf"},                                     // overlong '/'
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                            // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},                   // past U+10FFFF
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Log::Printable(in), out) << out;
}

TEST(JsonReader, ParseErrorsSayWhereInPrintableText) {
  struct Bad {
    std::string text;
    // Both count from 1, and columns count bytes: in {"a":1,} the brace after the comma is byte 8.
    // In the last case 7 bytes come before the 5000 letters, so the end of input is column 5008.
    size_t line, column;
    const char* part;
  };
  const Bad cases[] = {
      {"{\"a\":1,}", 1, 8, "syntax error"},
      {"{\"a\":\n  tru\xff}", 2, 6, "\\xff"},
      {"{\"a\":\"\x01\"}", 1, 7, "control character"},
      {"[1, 2", 1, 6, "unexpected end of input"},  // one past the last byte
      {"{\"a\": \"" + std::string(5000, 'z'), 1, 5008, "..."},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.part);
    const JsonRead r = JsonReader::Parse(c.text, "data/x.json");
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.damaged());
    EXPECT_EQ(r.line, c.line);
    EXPECT_EQ(r.column, c.column);
    EXPECT_EQ(r.error.rfind("data/x.json:" + std::to_string(c.line) + ":" + std::to_string(c.column) + ": ", 0), 0u)
        << r.error;
    EXPECT_NE(r.error.find(c.part), std::string::npos) << r.error;
    // Escaping an error a second time must change nothing: a backslash is printable, so escapes
    // already in the text are not escaped again.
    EXPECT_EQ(Log::Printable(r.error), r.error) << "the line holds bytes that do not print";
    EXPECT_LT(r.error.size(), 300u);
  }
  EXPECT_EQ(JsonReader::Parse("", "e.json").error, "e.json: is empty");
  EXPECT_EQ(JsonReader::Parse(" \n", "e.json").error, "e.json: holds only blanks");
}

TEST(JsonReader, DepthAndSizeLimits) {
  JsonLimits limits;
  limits.maxDepth = 3;
  limits.maxBytes = 20;
  EXPECT_TRUE(JsonReader::Parse("[[[1]]]", "d", limits).ok());
  // At 9 bytes this is well under maxBytes, so only the fourth level can refuse it.
  const JsonRead deep = JsonReader::Parse("[[[[1]]]]", "d", limits);
  EXPECT_FALSE(deep.ok());
  EXPECT_NE(deep.error.find("nested more than 3 levels"), std::string::npos) << deep.error;
  // 32 bytes against a limit of 20. Text over the limit counts as damaged even though its status
  // is a FileStatus.
  const JsonRead big = JsonReader::Parse("[" + std::string(30, ' ') + "]", "d", limits);
  EXPECT_EQ(big.file, FileStatus::TooLarge);
  EXPECT_TRUE(big.damaged());
}

TEST(JsonReader, BadNumbersCostOnlyTheirOwnValueWhenAskedTo) {
  JsonLimits lenient;
  lenient.dropBadNumbers = true;
  const char* cases[] = {"NaN", "-Infinity", "Infinity", "1e400", "-1e999", "nan", "inf", "1.2.3", "+5", "0x10"};
  for (const char* bad : cases) {
    SCOPED_TRACE(bad);
    // The bad value starts at byte 22 of the only line, which is the position the dropped entry
    // must report.
    const std::string text = std::string("{\"Coin\": 5, \"Level\": ") + bad + ", \"Name\": \"NaN 1e400\"}";
    EXPECT_FALSE(JsonReader::Parse(text, "p.json").ok());  // strict by default
    const JsonRead r = JsonReader::Parse(text, "p.json", lenient);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.value["Coin"], 5);
    EXPECT_EQ(r.value["Level"], bad);  // a text: no reader of a number takes it
    EXPECT_EQ(r.value["Name"], "NaN 1e400");  // texts are never touched
    ASSERT_EQ(r.dropped.size(), 1u);
    EXPECT_EQ(r.dropped[0].rfind("p.json:1:22: '", 0), 0u) << r.dropped[0];
  }
  // Words that are not meant as numbers still make the document damaged.
  EXPECT_FALSE(JsonReader::Parse("{\"a\": hello}", "p.json", lenient).ok());
  // Dropping the number does not help here, because the object is never closed.
  EXPECT_FALSE(JsonReader::Parse("{\"a\": NaN", "p.json", lenient).ok());
}

TEST(JsonReader, FileErrorsKeepTheirStatusAndAreNotDamage) {
  TempDir dir;
  const JsonRead missing = JsonReader::ReadFile(dir / "none.json");
  EXPECT_EQ(missing.file, FileStatus::NotFound);
  EXPECT_FALSE(missing.damaged());
  ASSERT_TRUE(test::MakeFifo(dir / "fifo.json"));
  // Read without a time limit, so this relies on the reader refusing a FIFO instead of waiting for
  // a writer.
  const JsonRead fifo = JsonReader::ReadFile(dir / "fifo.json");
  EXPECT_EQ(fifo.file, FileStatus::NotRegular);
  EXPECT_FALSE(fifo.damaged());
  WriteText(dir / "ok.json", "{\"a\": [1, 2]}");
  const JsonRead ok = JsonReader::ReadFile(dir / "ok.json");
  ASSERT_TRUE(ok.ok()) << ok.error;
  EXPECT_EQ(ok.value["a"][1], 2);
}

}  // namespace
}  // namespace dh
