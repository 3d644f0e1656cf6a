/*
 * Keeps one process-wide handler behind a mutex, with an atomic flag that lets calls return
 * without locking when none is set.
 */
#include "platform/base/FaultPoint.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace {

std::atomic<bool> handled{false};

std::mutex& Lock() {
  static std::mutex mutex;
  return mutex;
}

TFaultHandler& Handler() {
  static TFaultHandler handler;
  return handler;
}

}  // namespace

void ReachFaultPoint(TFaultPoint point, const QByteArray& path) {
  if (!handled.load(std::memory_order_relaxed)) return;
  TFaultHandler handler;
  {
    const std::lock_guard<std::mutex> guard(Lock());
    // Copied so that it runs unlocked: a handler may reach another point or call SetFaultHandler
    // without deadlock.
    handler = Handler();
  }
  // Empty if cleared after the flag was read.
  if (handler) handler(point, path);
}

void SetFaultHandler(TFaultHandler handler) {
  const std::lock_guard<std::mutex> guard(Lock());
  handled.store(bool(handler), std::memory_order_relaxed);
  Handler() = std::move(handler);
}
