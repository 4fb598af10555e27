// The bridge to the application that hosts the game (on a phone, the Java side of the app).
//
// The game calls a host method by name, with no arguments or with three texts, and learns
// only whether the host took the call. The host answers later, if at all, by naming a scene
// object, one of its operations and one text; the bridge queues those callbacks and delivers
// them in the frame's delivery phase (DeliverAsync) as World::SendMessage(object, op, text).
//
// Use:
//   auto& host = world.Install<HostBridge>(std::make_unique<NoHost>(world));
//   world.Get<HostBridge>()->Call("ShowAD_Panel");
//   world.Get<HostBridge>()->Call("SetEmail", "EmailText", "setEmail", "-1");
//
// Timing: an answer is delivered in the first delivery phase of a frame that began after it
// was posted. An answer to a call made during frame N (or between frames N and N+1) therefore
// arrives in frame N+1 at the earliest, never inside the call and never in the frame of the
// call, even when the host answers at once as ScriptedHost does. At most
// kMaxDeliveriesPerFrame callbacks are delivered per frame; the rest wait for the next one.
//
// A callback to an object that is not active in the scene, or to an operation its components
// do not have, writes one error line (World::SendMessage) and is dropped.
//
// Threads: Call on the main thread only. PostCallback from any thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/EngineSystem.h"

namespace dh {

class World;

class HostBridge : public EngineSystem {
 public:
  static constexpr size_t kMaxDeliveriesPerFrame = 64;
  static constexpr size_t kMaxQueued = 1024;  // beyond this a misbehaving host loses callbacks

  // The bridge reads the world's frame counter and delivers into this world. Construct it on
  // the thread that steps the world.
  explicit HostBridge(World& world);
  ~HostBridge() override = default;

  // Calls a host method without arguments. True when the host took the call.
  bool Call(std::string_view method);
  // Calls a host method with three texts, in this order. True when the host took the call.
  bool Call(std::string_view method, std::string_view a, std::string_view b, std::string_view c);

  // Queues a callback from the host: operation `op` with `text` on the object named `object`.
  // Safe from any thread. False (one error line per burst) when the queue is full.
  bool PostCallback(std::string object, std::string op, std::string text);
  // Callbacks queued and not yet delivered.
  size_t pendingCallbacks() const;

  void DeliverAsync(World& world) override;

 protected:
  // The host's side of Call; `CallHost(method)` takes no arguments.
  virtual bool CallHost(std::string_view method) = 0;
  virtual bool CallHost(std::string_view method, std::string_view a, std::string_view b, std::string_view c) = 0;

 private:
  struct Pending {
    std::string object;
    std::string op;
    std::string text;
    int postedInFrame = 0;  // delivered only in a later frame
  };

  int FrameNow() const;
  void NoteMainThreadFrame();

  World& world_;
  const std::thread::id mainThread_;
  // The main thread's frame, published for callbacks posted from other threads.
  std::atomic<int> mainFrame_{0};

  mutable std::mutex mutex_;
  std::deque<Pending> queue_;  // guarded by mutex_
  bool overflowReported_ = false;  // guarded by mutex_
  std::vector<Pending> delivering_;  // main thread only; kept to reuse its storage
};

}  // namespace dh
