#include "host/HostBridge.h"

#include "core/Log.h"
#include "core/World.h"

namespace dh {

HostBridge::HostBridge(World& world) : world_(world), mainThread_(std::this_thread::get_id()) {
  delivering_.reserve(kMaxDeliveriesPerFrame);
  mainFrame_.store(world.time().frameCount(), std::memory_order_relaxed);
}

void HostBridge::NoteMainThreadFrame() {
  mainFrame_.store(world_.time().frameCount(), std::memory_order_release);
}

int HostBridge::FrameNow() const {
  // On the main thread the world's own counter is exact, even early in a frame before any
  // system phase has run (a Start that calls the host). Other threads use the last frame the
  // main thread published, which is never later than the frame that is running.
  if (std::this_thread::get_id() == mainThread_) return world_.time().frameCount();
  return mainFrame_.load(std::memory_order_acquire);
}

bool HostBridge::Call(std::string_view method) {
  // Published before the host runs, so that a host thread answering at once stamps its
  // callback with this frame.
  NoteMainThreadFrame();
  return CallHost(method);
}

bool HostBridge::Call(std::string_view method, std::string_view a, std::string_view b, std::string_view c) {
  NoteMainThreadFrame();
  return CallHost(method, a, b, c);
}

bool HostBridge::PostCallback(std::string object, std::string op, std::string text) {
  const int frame = FrameNow();
  bool reportOverflow = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (queue_.size() >= kMaxQueued) {
      reportOverflow = !overflowReported_;
      overflowReported_ = true;
    } else {
      queue_.push_back({std::move(object), std::move(op), std::move(text), frame});
      return true;
    }
  }
  // Logged outside the lock: the log sink may be slow.
  if (reportOverflow)
    Log::Error("HostBridge: more than " + std::to_string(kMaxQueued) +
               " host callbacks waiting; dropping callbacks until the game catches up");
  return false;
}

size_t HostBridge::pendingCallbacks() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size();
}

void HostBridge::DeliverAsync(World& world) {
  NoteMainThreadFrame();
  const int frame = world.time().frameCount();
  {
    // Take the ready callbacks out first: a receiver may call the host again, which posts
    // new callbacks into the queue while these are being delivered.
    std::lock_guard<std::mutex> lock(mutex_);
    while (!queue_.empty() && queue_.front().postedInFrame < frame && delivering_.size() < kMaxDeliveriesPerFrame) {
      delivering_.push_back(std::move(queue_.front()));
      queue_.pop_front();
    }
    if (queue_.size() < kMaxQueued) overflowReported_ = false;
  }
  for (const Pending& p : delivering_) world.SendMessage(p.object, p.op, p.text);
  delivering_.clear();
}

}  // namespace dh
