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

  // False when the helpers are another call's, or there are none.
  bool Run(int count, const std::function<void(int)>& work) {
    std::unique_lock call(caller_, std::try_to_lock);
    if (!call || threads_.empty()) return false;
    {
      std::lock_guard lock(mutex_);
      work_ = &work;
      count_ = count;
      next_ = 0;
      running_ = static_cast<int>(threads_.size());
      ++generation_;
    }
    wake_.notify_all();
    Take(work, count);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return running_ == 0; });
    work_ = nullptr;
    return true;
  }

 private:
  void Take(const std::function<void(int)>& work, int count) {
    for (int i = next_++; i < count; i = next_++)
      work(i);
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
        work = work_;
        count = count_;
      }
      Take(*work, count);
      std::lock_guard lock(mutex_);
      if (--running_ == 0) done_.notify_one();
    }
  }

  std::mutex caller_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::vector<std::thread> threads_;
  const std::function<void(int)>* work_ = nullptr;
  int count_ = 0;
  std::atomic<int> next_{0};
  int running_ = 0;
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
