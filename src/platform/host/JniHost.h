// The host of a phone build: the Java side of the app, reached through JNI.
//
// A call runs the named public method of the host activity's own (runtime) class, either
// `void name()` or `void name(String, String, String)`, on the main thread. The host answers
// by calling the static native method it declares on that class (or on one of its
// superclasses), from any thread:
//     static native void SendMessage(String objectName, String operation, String text);
// The answer is queued and delivered between frames as World::SendMessage (HostBridge).
//
// Use (Android, the activity from SDL):
//   world.Install<HostBridge>(JniHost::FromSdl(world));
// Use (tests, an in-process JVM):
//   auto host = std::make_unique<JniHost>(world, vm, activityObject);
//
// Failures are swallowed and leave the JVM as it was: a method the host lacks (or has with
// another signature), an exception thrown by the host, no activity. Call returns false then;
// no exception stays pending and every local reference the call made is released (SDL's game
// thread never returns to Java, so leaked references would pile up for the whole run).
//
// Texts cross as UTF-16 (NewString / GetStringRegion), not as JNI's modified UTF-8, so
// characters outside the BMP (emoji, rare Chinese characters) survive both ways; malformed
// UTF-8 from the game or lone surrogates from the host become U+FFFD.
//
// Threads: construct, call and destroy on the main thread (the thread that steps the world).
// One JniHost receives answers at a time: the latest constructed; answers that arrive while
// none is alive are dropped with an error line.
#pragma once

#include <jni.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "host/HostBridge.h"

namespace dh {

class JniHost : public HostBridge {
 public:
  static constexpr const char* kCallbackMethod = "SendMessage";
  static constexpr const char* kCallbackSignature =
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

  // `activity`: a reference to the host activity, valid for the constructor; the host keeps a
  // global reference of its own. A null activity makes a host that refuses every call.
  JniHost(World& world, JavaVM* vm, jobject activity);
  ~JniHost() override;
  JniHost(const JniHost&) = delete;
  JniHost& operator=(const JniHost&) = delete;

#ifdef __ANDROID__
  // The activity SDL runs in; null (after an error line) when SDL has none.
  static std::unique_ptr<JniHost> FromSdl(World& world);
#endif

  // Whether the answer entry was bound to the activity's class (or a superclass).
  bool answersBound() const { return answersBound_; }

  // UTF-8 to UTF-16 and back; malformed input becomes U+FFFD.
  static std::u16string Utf8ToUtf16(std::string_view utf8);
  static std::string Utf16ToUtf8(std::u16string_view utf16);

 protected:
  bool CallHost(std::string_view method) override;
  bool CallHost(std::string_view method, std::string_view a, std::string_view b,
                std::string_view c) override;

 private:
  // The calling thread's JNIEnv, attaching the thread when it is not attached yet.
  JNIEnv* Env();
  // The activity class's method `name` with `signature`; null (cached) when it has none.
  jmethodID Method(JNIEnv* env, std::string_view name, const char* signature);
  void BindAnswers(JNIEnv* env);

  JavaVM* vm_ = nullptr;
  jobject activity_ = nullptr;      // global reference
  jclass activityClass_ = nullptr;  // global reference: the activity's runtime class
  bool attachedHere_ = false;       // this host attached the main thread to the JVM
  bool answersBound_ = false;
  std::unordered_map<std::string, jmethodID> methods_;  // "name(signature)" -> id or null
};

}  // namespace dh
