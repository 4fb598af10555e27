/*
 * Drives JniHost against a real JVM and a small Java test class that notes the calls it gets and
 * can answer from a thread of its own. The fixture creates the Java object, installs the bridge in
 * a World and keeps a receiver that records answers as steps deliver them. The JVM is shared by
 * the whole process, so each test first empties the Java notes and remembers how much the JVM had
 * printed. On teardown, new output with a JNI warning or a pending exception fails the test.
 */
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "host/JniHost.h"

using namespace dh;

namespace {

// What the host sent back, with the frame it arrived in.
class JniReceiver : public Component {
  DH_COMPONENT(JniReceiver, Component)
 public:
  struct Got {
    std::string op, text;
    int frame;
  };
  std::vector<Got> got;
  void RVCallBack(const std::string& text) { got.push_back({"RVCallBack", text, Frame()}); }
  void Pong(const std::string& text) { got.push_back({"Pong", text, Frame()}); }

 private:
  int Frame() const { return world().time().frameCount(); }
};
// These names are what Java answers are matched against, and "Pong" is also passed by the Echo
// test as an argument.
DH_REFLECT(JniReceiver) {
  t.Op("RVCallBack", &JniReceiver::RVCallBack).Op("Pong", &JniReceiver::Pong);
}

// Everything the JVM prints (warnings of -Xcheck:jni included) is kept here.
std::mutex gJvmOutputMutex;
// It only grows. A test looks at its own part by remembering the length at its start.
std::string gJvmOutput;

// The JVM calls this in place of vfprintf, possibly from its own threads, hence the lock. The
// arguments are read twice, and a va_list is used up by one pass, so the first pass works on a
// copy. Lines over 4095 characters are cut in the kept text only; the stream gets them whole.
jint JNICALL CaptureJvmOutput(FILE* stream, const char* format, va_list args) {
  char line[4096];
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(line, sizeof line, format, copy);
  va_end(copy);
  std::vfprintf(stream, format, args);
  std::lock_guard<std::mutex> lock(gJvmOutputMutex);
  gJvmOutput += line;
  return n;
}

std::string JvmOutput() {
  std::lock_guard<std::mutex> lock(gJvmOutputMutex);
  return gJvmOutput;
}

// One JVM per process, made on first use by the test's main thread and never destroyed.
JavaVM* TestJvm() {
  // The static runs the lambda once. A failed start is remembered as null as well, and SetUp then
  // reports it.
  static JavaVM* vm = [] {
    // The option structs hold bare pointers into these strings, so the strings must live until
    // JNI_CreateJavaVM has returned.
    std::string classPath = std::string("-Djava.class.path=") + DH_TEST_JAVA_CLASSES;
    std::string check = "-Xcheck:jni";
    std::string hook = "vfprintf";
    JavaVMOption options[3] = {};
    options[0].optionString = classPath.data();
    options[1].optionString = check.data();
    options[2].optionString = hook.data();
    options[2].extraInfo = reinterpret_cast<void*>(&CaptureJvmOutput);
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_10;
    args.nOptions = 3;
    args.options = options;
    // An option the JVM does not know makes creation fail, so the checks cannot be dropped
    // silently.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* made = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&made, reinterpret_cast<void**>(&env), &args) != JNI_OK)
      return static_cast<JavaVM*>(nullptr);
    return made;
  }();
  return vm;
}

// The constructor returns early when the JVM or the Java class is missing and leaves the pointers
// null; SetUp turns that into a readable failure, since gtest's fatal assertions cannot be used in
// a constructor.
struct JniHostTest : ::testing::Test {
  JniHostTest() {
    JniReceiver::StaticType();
    vm = TestJvm();
    if (!vm || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return;
    hostClass = env->FindClass("DuskhouseTestHost");
    if (!hostClass) return;
    jobject activity = env->NewObject(hostClass, env->GetMethodID(hostClass, "<init>", "()V"));
    receiver = world.CreateGameObject("ADSS")->AddComponent<JniReceiver>();
    host = &world.Install<HostBridge>(std::make_unique<JniHost>(world, vm, activity));
    // The bridge is used long after this, so it must not depend on the local reference it was
    // given.
    env->DeleteLocalRef(activity);
    // The notes are kept in the Java class and survive from test to test. Emptying them here makes
    // later takes contain this test's calls only.
    TakeCalls();
    // Taken last, so that output from the setup itself is not held against the test.
    outputBefore = JvmOutput().size();
  }
  ~JniHostTest() override {
    if (hostClass) env->DeleteLocalRef(hostClass);
  }
  void SetUp() override {
    ASSERT_NE(vm, nullptr) << "no JVM: JNI_CreateJavaVM failed";
    ASSERT_NE(hostClass, nullptr) << "DuskhouseTestHost.class not on " << DH_TEST_JAVA_CLASSES;
  }
  void TearDown() override {
    EXPECT_FALSE(env->ExceptionCheck()) << "an exception was left pending";
    // -Xcheck:jni complains about references left behind and calls with an exception pending.
    const std::string printed = JvmOutput().substr(outputBefore);
    EXPECT_EQ(printed.find("WARNING"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("FATAL"), std::string::npos) << printed;
  }

  // The calls the Java host noted since the last take, one a line.
  std::string TakeCalls() {
    jmethodID take = env->GetStaticMethodID(hostClass, "takeCalls", "()Ljava/lang/String;");
    auto s = static_cast<jstring>(env->CallStaticObjectMethod(hostClass, take));
    // A pending exception must be cleared before further JNI calls. The returned marker text
    // matches no expected call list, so the failure shows in the comparison.
    if (env->ExceptionCheck() || !s) {
      env->ExceptionClear();
      return "<takeCalls failed>";
    }
    // The UTF-16 units are copied out because JNI's own UTF functions use a modified encoding,
    // which writes characters outside the BMP as two encoded surrogates.
    std::u16string units(static_cast<size_t>(env->GetStringLength(s)), u'\0');
    env->GetStringRegion(s, 0, env->GetStringLength(s), reinterpret_cast<jchar*>(units.data()));
    env->DeleteLocalRef(s);
    return JniHost::Utf16ToUtf8(units);
  }
  int KeptAlive() {
    jmethodID kept = env->GetStaticMethodID(hostClass, "keptAlive", "()I");
    const int alive = env->CallStaticIntMethod(hostClass, kept);
    if (env->ExceptionCheck()) {
      env->ExceptionClear();
      // -1 cannot be confused with 0, the value the test hopes for.
      return -1;
    }
    return alive;
  }

  // Declared before world, so it captures from before the world is built until after it is
  // destroyed.
  LogCapture log;
  World world;
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  jclass hostClass = nullptr;
  JniReceiver* receiver = nullptr;
  HostBridge* host = nullptr;
  size_t outputBefore = 0;
};

TEST_F(JniHostTest, ANoArgumentCallReachesTheHost) {
  EXPECT_TRUE(static_cast<JniHost*>(host)->answersBound());
  EXPECT_TRUE(host->Call("StartGame"));
  EXPECT_TRUE(host->Call("StartGame"));
  EXPECT_EQ(TakeCalls(), "StartGame()\nStartGame()");
}

TEST_F(JniHostTest, ThreeTextsArriveInOrderWithEveryCharacterIntact) {
  // The Java side reports text and code points separately, so a damaged character shows even where
  // the text would look right. An empty text leaves nothing before its bar, and 😀 must count as
  // the single code point 1f600, not as two surrogates.
  const struct {
    const char* a;
    const char* b;
    const char* c;
    const char* codePoints;  // as the Java side counts them
  } cases[] = {
      {"EmailText", "setEmail", "-1", "45 6d 61 69 6c 54 65 78 74|73 65 74 45 6d 61 69 6c|2d 31"},
      {"邮箱", "setEmail", "客服", "90ae 7bb1|73 65 74 45 6d 61 69 6c|5ba2 670d"},
      {"", "x", "😀𠀀", "|78|1f600 20000"},  // outside the BMP: an emoji, a rare character
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(host->Call("SetEmail", c.a, c.b, c.c)) << c.a;
    EXPECT_EQ(TakeCalls(),
              std::string("SetEmail(") + c.a + "|" + c.b + "|" + c.c + ") [" + c.codePoints + "]");
  }
}

TEST_F(JniHostTest, AMissingMethodIsSwallowedAndLeavesNoExceptionPending) {
  const struct {
    const char* method;
    bool withTexts;
  } cases[] = {
      {"NoSuchMethod", false}, {"NoSuchMethod", true},
      {"ShowAD_YS", false},  // it returns an int: another signature
      {"SetEmail", false},   // it takes three texts
      {"StartGame", true},   // it takes none
  };
  for (int round = 0; round < 2; ++round) {  // the second round answers from the cache
    for (const auto& c : cases) {
      const bool took = c.withTexts ? host->Call(c.method, "a", "b", "c") : host->Call(c.method);
      EXPECT_FALSE(took) << c.method;
      EXPECT_FALSE(env->ExceptionCheck()) << c.method;
    }
  }
  // StartGame was asked for with texts, yet its version without arguments must not have been run
  // instead.
  EXPECT_EQ(TakeCalls(), "");
  EXPECT_TRUE(host->Call("StartGame"));  // the bridge still works
  EXPECT_EQ(TakeCalls(), "StartGame()");
  EXPECT_TRUE(log.errors.empty());  // a host without a method is normal, not an error
}

TEST_F(JniHostTest, AnExceptionFromTheHostIsSwallowedAndCleared) {
  EXPECT_FALSE(host->Call("Boom"));
  EXPECT_FALSE(env->ExceptionCheck());
  // Here the exception comes after texts were passed, so the error path has references to release
  // too.
  EXPECT_FALSE(host->Call("BoomWithTexts", "客服", "b", "c"));
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_TRUE(host->Call("StartGame"));
  EXPECT_EQ(TakeCalls(), "StartGame()");
}

TEST_F(JniHostTest, EveryCallReleasesTheReferencesItMade) {
  // Each Keep leaves its three texts weakly held on the Java side: only a local reference the
  // bridge forgot to delete keeps them from being collected.
  for (int i = 0; i < 300; ++i) {
    // The number makes each text a new string, so 900 separate Java strings are involved.
    const std::string n = std::to_string(i);
    ASSERT_TRUE(host->Call("Keep", "对象" + n, "操作" + n, "文本" + n));
  }
  EXPECT_EQ(KeptAlive(), 0);
  // A long run of every kind of call: -Xcheck:jni (TearDown) reports references beyond the
  // frame's capacity.
  for (int i = 0; i < 2000; ++i) {
    host->Call("StartGame");
    host->Call("Boom");
    host->Call("NoSuchMethod", "a", "b", "c");
    host->Call("BoomWithTexts", "a", "b", "c");
  }
  TakeCalls();
}

TEST_F(JniHostTest, AnAnswerFromAJavaThreadArrivesAsSendMessageInTheNextFrame) {
  world.step(0.02f);
  const int frame = world.time().frameCount();
  ASSERT_TRUE(host->Call("ShowAD_JL"));  // the host's thread has answered before this returns
  // The Java thread has only queued its answer; the receiver is not touched until the world steps
  // on this thread.
  EXPECT_EQ(host->pendingCallbacks(), 1u);
  EXPECT_TRUE(receiver->got.empty());
  world.step(0.02f);
  ASSERT_EQ(receiver->got.size(), 1u);
  EXPECT_EQ(receiver->got[0].op, "RVCallBack");
  EXPECT_EQ(receiver->got[0].text, "看完了😀");
  EXPECT_EQ(receiver->got[0].frame, frame + 1);
  world.step(0.02f);
  EXPECT_EQ(receiver->got.size(), 1u);
}

TEST_F(JniHostTest, AnsweredTextsComeBackAsTheyWereSent) {
  for (const char* text : {"", "-1", "客服邮箱", "😀𠀀 and ASCII", "line\nbreak"}) {
    // Cleared so that the size check counts this round's answer alone.
    receiver->got.clear();
    ASSERT_TRUE(host->Call("Echo", "ADSS", "Pong", text));
    world.step(0.02f);
    ASSERT_EQ(receiver->got.size(), 1u) << text;
    EXPECT_EQ(receiver->got[0].text, text);
  }
}

TEST_F(JniHostTest, BrokenAnswersAreLoggedOrMendedAndTheGameGoesOn) {
  ASSERT_TRUE(host->Call("AnswerBadly"));  // no object name; then no text
  world.step(0.02f);
  EXPECT_TRUE(log.HasError("without an object or operation name"));
  // Of the two answers, the one without an object name is logged and dropped, and the one without
  // a text arrives as an empty string.
  ASSERT_EQ(receiver->got.size(), 1u);
  EXPECT_EQ(receiver->got[0].text, "");
  receiver->got.clear();
  ASSERT_TRUE(host->Call("AnswerBrokenText"));
  world.step(0.02f);
  ASSERT_EQ(receiver->got.size(), 1u);
  // Each broken piece becomes one U+FFFD and the letters around it stay.
  EXPECT_EQ(receiver->got[0].text, "a\uFFFDb\uFFFDc");
}

TEST_F(JniHostTest, AnActivityThatCannotAnswerOrNoActivityAtAllRefusesQuietly) {
  // A bare java.lang.Object has none of the host's methods, so it can neither take calls nor have
  // answers bound to it.
  jclass objectClass = env->FindClass("java/lang/Object");
  jobject plain = env->NewObject(objectClass, env->GetMethodID(objectClass, "<init>", "()V"));
  {
    World other;
    JniHost mute(other, vm, plain);
    EXPECT_FALSE(mute.answersBound());
    EXPECT_TRUE(log.HasError("cannot answer"));
    EXPECT_FALSE(mute.Call("StartGame"));
    EXPECT_FALSE(env->ExceptionCheck());
  }
  {
    World other;
    // A null activity is accepted on construction, and both kinds of call are then simply refused.
    JniHost none(other, vm, nullptr);
    EXPECT_FALSE(none.Call("StartGame"));
    EXPECT_FALSE(none.Call("SetEmail", "a", "b", "c"));
  }
  // No Java method returns here to free local references, so they are deleted by hand.
  env->DeleteLocalRef(plain);
  env->DeleteLocalRef(objectClass);
}

TEST(JniHostText, MalformedUtf8BecomesReplacementCharacters) {
  const struct {
    const char* in;
    std::u16string out;
  } cases[] = {
      {"abc", u"abc"},
      {"客服", u"客服"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"\xC3\x28", u"\uFFFD("},                           // a lead byte without its continuation
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"\xE5\xAE", u"\uFFFD\uFFFD"},                      // cut short at the end
  };
  // Decoding resumes one byte after a failure, so bad bytes are replaced singly: E5 AE gives two
  // marks, while C3 28 gives one and then the valid "(". The way back is compared only where
  // nothing was replaced, because a replaced byte cannot be recovered.
  for (const auto& c : cases) {
    EXPECT_EQ(JniHost::Utf8ToUtf16(c.in), c.out) << c.in;
    if (c.out.find(u'\uFFFD') == std::u16string::npos) {
      EXPECT_EQ(JniHost::Utf16ToUtf8(c.out), c.in);
    }
  }
}

}  // namespace
