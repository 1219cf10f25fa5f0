#include "engine/core/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

constexpr int kMaxHelpers = 7;

// Set on a helper, and on a caller while its parts run, so that a part that
// cuts its own work runs it in place rather than waiting on itself.
thread_local bool insidePart = false;

class Helpers {
 public:
  Helpers() {
    const int helpers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 0, kMaxHelpers);
    for (int i = 0; i < helpers; ++i)
      threads_.emplace_back([this] { Loop(); });
  }
  ~Helpers() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_)
      t.join();
  }
  Helpers(const Helpers&) = delete;
  Helpers& operator=(const Helpers&) = delete;

  // False when the helpers are another call's, or there are none. The call
  // returns once every part has run, without waiting for a helper that was
  // slow to wake: one that wakes after the call has closed leaves it alone.
  bool Run(int count, const std::function<void(int)>& work) {
    std::unique_lock call(caller_, std::try_to_lock);
    if (!call || threads_.empty()) return false;
    {
      std::unique_lock lock(mutex_);
      // A helper still inside the last call's loop would take this one's parts
      // for the last one's work.
      idle_.wait(lock, [&] { return taking_ == 0; });
      work_ = &work;
      count_ = count;
      next_ = 0;
      done_ = 0;
      open_ = true;
      ++generation_;
    }
    wake_.notify_all();
    Take(work, count);
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return done_ == count; });
    open_ = false;
    return true;
  }

 private:
  void Take(const std::function<void(int)>& work, int count) {
    for (int i = next_++; i < count; i = next_++) {
      work(i);
      if (done_.fetch_add(1) + 1 == count) {
        std::lock_guard lock(mutex_);
        finished_.notify_one();
      }
    }
  }
  void Loop() {
    insidePart = true;
    std::uint64_t seen = 0;
    for (;;) {
      const std::function<void(int)>* work = nullptr;
      int count = 0;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
        if (stopping_) return;
        seen = generation_;
        if (!open_) continue;
        work = work_;
        count = count_;
        ++taking_;
      }
      Take(*work, count);
      std::lock_guard lock(mutex_);
      if (--taking_ == 0) idle_.notify_one();
    }
  }

  std::mutex caller_;
  std::mutex mutex_;
  std::condition_variable wake_, finished_, idle_;
  std::vector<std::thread> threads_;
  const std::function<void(int)>* work_ = nullptr;
  int count_ = 0;
  std::atomic<int> next_{0};
  std::atomic<int> done_{0};
  int taking_ = 0;  // helpers inside a call's loop
  bool open_ = false;
  std::uint64_t generation_ = 0;
  bool stopping_ = false;
};

}  // namespace

void ParallelFor(int count, const std::function<void(int)>& work) {
  if (count <= 0) return;
  if (count > 1 && !insidePart) {
    static Helpers helpers;
    insidePart = true;
    const bool ran = helpers.Run(count, work);
    insidePart = false;
    if (ran) return;
  }
  for (int i = 0; i < count; ++i)
    work(i);
}

}  // namespace engine
