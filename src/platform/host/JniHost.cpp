// Built by dh_host_jni (cmake/hostjni.cmake), which has the JNI headers and defines
// DH_HOST_JNI; a folder glob that picks the file up without them gets an empty unit.
#ifdef DH_HOST_JNI

#include "host/JniHost.h"

#include <mutex>

#include "core/Log.h"

#ifdef __ANDROID__
#include <SDL_system.h>
#endif

namespace dh {

namespace {

// The host that receives answers. Held under the lock while an answer is posted, so that a
// host is never destroyed under a Java thread that is answering.
std::mutex gReceiverMutex;
// Guarded by gReceiverMutex. Null while no usable host exists; a newer host replaces an older one.
JniHost* gReceiver = nullptr;

// A local reference released when it goes out of scope.
class LocalRef {
 public:
  LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
  ~LocalRef() {
    // Null is accepted, so the result of a failed JNI call can be wrapped without a test.
    if (ref_) env_->DeleteLocalRef(ref_);
  }
  // A copy would release the same reference twice.
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;
  jobject get() const { return ref_; }

 private:
  JNIEnv* env_;
  jobject ref_;
};

// Clears a pending exception; true when there was one.
bool ClearException(JNIEnv* env) {
  // Most JNI functions must not be called while an exception is pending, so callers clear it
  // before going on.
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

// Copies UTF-16 units and converts them here because JNI's own UTF calls use modified UTF-8, which
// encodes U+0000 and characters above U+FFFF differently. The string must not be null.
std::string JavaText(JNIEnv* env, jstring s) {
  const jsize length = env->GetStringLength(s);
  std::u16string units(static_cast<size_t>(length), u'\0');
  env->GetStringRegion(s, 0, length, reinterpret_cast<jchar*>(units.data()));
  return JniHost::Utf16ToUtf8(units);
}

// Runs on whichever Java thread answers. The texts are converted before the lock is taken, to keep
// it short, and a null text becomes an empty one.
void JNICALL NativeSendMessage(JNIEnv* env, jclass, jstring object, jstring operation,
                               jstring text) {
  // Nothing may unwind into the JVM.
  try {
    if (!object || !operation) {
      Log::Error("JniHost: the host answered without an object or operation name; dropped");
      return;
    }
    std::string o = JavaText(env, object);
    std::string op = JavaText(env, operation);
    std::string t = text ? JavaText(env, text) : std::string();
    bool delivered = false;
    {
      std::lock_guard<std::mutex> lock(gReceiverMutex);
      if (gReceiver) {
        gReceiver->PostCallback(o, op, std::move(t));
        // Means that a receiver existed; when its queue is full, PostCallback does the reporting.
        delivered = true;
      }
    }
    if (!delivered)
      Log::Error("JniHost: the host answered " + o + "." + op +
                 " while no game was running; dropped");
  } catch (...) {
  }
}

// Appends one code point of at most 0x10FFFF in one to four bytes. U+20AC takes the third branch:
// 0xE0|2, 0x80|0x02, 0x80|0x2C, giving E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

// Malformed input never fails: a bad byte yields one U+FFFD and the scan resumes at the very next
// byte, so valid text after it survives. A cut-off E2 82 at the end gives two U+FFFD.
std::u16string JniHost::Utf8ToUtf16(std::string_view in) {
  std::u16string out;
  out.reserve(in.size());
  size_t i = 0;
  while (i < in.size()) {
    const unsigned char b0 = static_cast<unsigned char>(in[i]);
    int extra = 0;
    // min is the smallest value that needs the sequence's length. E0 80 AF decodes to 0x2F, below
    // 0x800, and is rejected as overlong.
    char32_t cp = 0, min = 0;
    if (b0 < 0x80) {
      cp = b0;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
      extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
      // Lands here for stray continuation bytes (80 to BF), for C0 and C1, which could only start
      // overlong forms, and for F5 and up, which would pass U+10FFFF.
      out += u'\uFFFD';
      ++i;
      continue;
    }
    bool ok = i + static_cast<size_t>(extra) < in.size();  // the whole sequence is there
    for (int k = 1; ok && k <= extra; ++k) {
      const unsigned char b = static_cast<unsigned char>(in[i + k]);
      if ((b & 0xC0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (!ok || cp < min || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
      out += u'\uFFFD';
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      // Splits into a surrogate pair. U+1F600 leaves 0xF600: the top ten bits 0x3D give D83D, the
      // low ten 0x200 give DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
    i += 1 + static_cast<size_t>(extra);
  }
  return out;
}

std::string JniHost::Utf16ToUtf8(std::u16string_view in) {
  std::string out;
  // Three bytes per unit is the ceiling: a pair needs four bytes for its two units.
  out.reserve(in.size() * 3);
  for (size_t i = 0; i < in.size(); ++i) {
    const char16_t u = in[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 &&
        in[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (in[i + 1] - 0xDC00));
      // The low half was consumed with the high one; without this step it would be seen again as a
      // lone half.
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      AppendUtf8(out, 0xFFFD);  // a lone half of a pair
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

// On failure activity_ stays null, which makes both CallHost overloads return false, and the host
// is not registered for answers.
JniHost::JniHost(World& world, JavaVM* vm, jobject activity) : HostBridge(world), vm_(vm) {
  JNIEnv* env = vm_ ? Env() : nullptr;
  if (!env || !activity) {
    Log::Error("JniHost: no Java VM or no host activity; every host call is refused");
    return;
  }
  // A local reference ends with the native call that received it; the global one stays valid
  // across calls and threads.
  activity_ = env->NewGlobalRef(activity);
  LocalRef cls(env, env->GetObjectClass(activity));
  activityClass_ = static_cast<jclass>(env->NewGlobalRef(cls.get()));
  // Needs activityClass_, so it follows the line that sets it.
  BindAnswers(env);
  std::lock_guard<std::mutex> lock(gReceiverMutex);
  gReceiver = this;
}

JniHost::~JniHost() {
  {
    std::lock_guard<std::mutex> lock(gReceiverMutex);
    // Waits for an answer in progress, then stops new ones. The comparison keeps an older host
    // from unregistering a newer one.
    if (gReceiver == this) gReceiver = nullptr;
  }
  JNIEnv* env = nullptr;
  // Asks GetEnv directly, not Env(), so that destruction never attaches a thread. The references
  // go before the detach, which ends the use of env.
  if (vm_ && vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) {
    if (activity_) env->DeleteGlobalRef(activity_);
    if (activityClass_) env->DeleteGlobalRef(activityClass_);
  }
  // Detaches the calling thread, so the host must be destroyed on the thread that Env() attached.
  if (attachedHere_) vm_->DetachCurrentThread();
}

#ifdef __ANDROID__
std::unique_ptr<JniHost> JniHost::FromSdl(World& world) {
  JNIEnv* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  jobject activity = env ? static_cast<jobject>(SDL_AndroidGetActivity()) : nullptr;
  JavaVM* vm = nullptr;
  // activity is null whenever env is, so the short circuit keeps GetJavaVM off a null env.
  if (!activity || env->GetJavaVM(&vm) != JNI_OK) {
    if (activity) env->DeleteLocalRef(activity);
    Log::Error("JniHost: SDL has no Java activity; the game runs without its host");
    return nullptr;
  }
  auto host = std::make_unique<JniHost>(world, vm, activity);
  env->DeleteLocalRef(activity);  // SDL hands out a local reference; the host keeps a global one
  return host;
}
#endif

// Returns the calling thread's environment, attaching the thread when needed, or null on failure.
// vm_ must not be null.
JNIEnv* JniHost::Env() {
  JNIEnv* env = nullptr;
  const jint got = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (got == JNI_OK) return env;
  if (got != JNI_EDETACHED) return nullptr;
#ifdef __ANDROID__
  // Android's JNI header takes a JNIEnv** here, the desktop one a void**.
  if (vm_->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
#else
  if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
#endif
  attachedHere_ = true;
  return env;
}

void JniHost::BindAnswers(JNIEnv* env) {
  // The entry may be declared on a superclass of the activity's own (a shared base activity):
  // bind it on the class that declares it.
  jmethodID id = env->GetStaticMethodID(activityClass_, kCallbackMethod, kCallbackSignature);
  // A failed lookup leaves NoSuchMethodError pending, which must not reach the next JNI call.
  if (!id) ClearException(env);
  jobject declaring = nullptr;
  if (id) {
    // A method ID does not tell its class, so the reflected method is asked through
    // getDeclaringClass. JNI_TRUE marks it as static.
    LocalRef method(env, env->ToReflectedMethod(activityClass_, id, JNI_TRUE));
    LocalRef methodClass(env, method.get() ? env->GetObjectClass(method.get()) : nullptr);
    jmethodID getDeclaringClass = methodClass.get()
                                      ? env->GetMethodID(static_cast<jclass>(methodClass.get()),
                                                         "getDeclaringClass", "()Ljava/lang/Class;")
                                      : nullptr;
    if (getDeclaringClass) declaring = env->CallObjectMethod(method.get(), getDeclaringClass);
    if (ClearException(env)) declaring = nullptr;
  }
  // Declared outside the block above so that the class reference is still alive for
  // RegisterNatives.
  LocalRef declaringClass(env, declaring);
  JNINativeMethod entry{const_cast<char*>(kCallbackMethod), const_cast<char*>(kCallbackSignature),
                        reinterpret_cast<void*>(&NativeSendMessage)};
  answersBound_ =
      declaring && env->RegisterNatives(static_cast<jclass>(declaring), &entry, 1) == JNI_OK;
  ClearException(env);  // a SendMessage that is not native
  if (!answersBound_)
    Log::Error(
        "JniHost: the host activity declares no 'static native void SendMessage(String, String, "
        "String)'; the host cannot answer the game");
}

// Looks a method up once per name and signature. Misses are cached as null too, so an absent
// method costs one failed lookup. The map has no lock and relies on Call staying on the main
// thread.
jmethodID JniHost::Method(JNIEnv* env, std::string_view name, const char* signature) {
  std::string key(name);
  key += signature;
  auto it = methods_.find(key);
  if (it != methods_.end()) return it->second;
  // GetMethodID needs a NUL-terminated name, which a string_view does not promise.
  const std::string method(name);
  jmethodID id = env->GetMethodID(activityClass_, method.c_str(), signature);
  if (!id) ClearException(env);  // NoSuchMethodError: the host lacks it, which is normal
  methods_.emplace(std::move(key), id);
  return id;
}

bool JniHost::CallHost(std::string_view method) {
  if (!activity_) return false;
  JNIEnv* env = Env();
  if (!env) return false;
  jmethodID id = Method(env, method, "()V");
  if (!id) return false;
  env->CallVoidMethod(activity_, id);
  return !ClearException(env);  // an exception thrown by the host is its failure, not ours
}

bool JniHost::CallHost(std::string_view method, std::string_view a, std::string_view b,
                       std::string_view c) {
  if (!activity_) return false;
  JNIEnv* env = Env();
  if (!env) return false;
  jmethodID id = Method(env, method, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
  if (!id) return false;
  auto text = [env](std::string_view s) {
    const std::u16string units = Utf8ToUtf16(s);
    // The length is passed explicitly, so embedded NULs survive and an empty text arrives as an
    // empty Java string, not null.
    jstring j = env->NewString(reinterpret_cast<const jchar*>(units.data()),
                               static_cast<jsize>(units.size()));
    if (!j) ClearException(env);  // out of memory
    return j;
  };
  // Released on return from this function; otherwise references would pile up for as long as
  // native code runs without returning to Java.
  LocalRef ja(env, text(a));
  LocalRef jb(env, text(b));
  LocalRef jc(env, text(c));
  // A text that could not be created refuses the whole call, so the host never gets null in its
  // place.
  if (!ja.get() || !jb.get() || !jc.get()) return false;
  env->CallVoidMethod(activity_, id, ja.get(), jb.get(), jc.get());
  return !ClearException(env);
}

}  // namespace dh

#endif  // DH_HOST_JNI
