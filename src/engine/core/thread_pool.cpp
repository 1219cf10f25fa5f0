#include "engine/core/thread_pool.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"

namespace engine {
namespace {
// The due frame of the job a worker is running, so that a job it posts is due
// after it, whatever the machine's speed.
thread_local std::uint64_t runningJobDue = 0;
thread_local bool onWorker = false;
}  // namespace

ThreadPool::ThreadPool(int threads) {
  for (int i = 0; i < std::max(1, threads); ++i)
    threads_.emplace_back([this] { WorkerLoop(); });
}

ThreadPool::~ThreadPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_)
    t.join();
  for (Job* j : inFlight_)
    delete j;
}

void ThreadPool::Run(std::function<void()> work, std::function<void()> done) {
  auto* job = new Job{0, std::move(work), std::move(done)};
  {
    std::lock_guard lock(mutex_);
    job->id = nextId_++;
    job->dueFrame = (onWorker ? runningJobDue : frame_) + kDeterministicFrames;
    queue_.push_back(job);
    inFlight_.push_back(job);
  }
  wake_.notify_one();
}

void ThreadPool::WorkerLoop() {
  onWorker = true;
  for (;;) {
    Job* job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (stopping_ && queue_.empty()) return;
      job = queue_.front();
      queue_.pop_front();
    }
    runningJobDue = job->dueFrame;
    try {
      if (job->work) job->work();
    } catch (const std::exception& e) {
      Log::Error("worker job failed: {}", e.what());
    }
    {
      std::lock_guard lock(mutex_);
      job->finished = true;
    }
    finished_.notify_all();
  }
}

void ThreadPool::Pump(std::uint64_t frame) {
  std::vector<Job*> due;
  {
    std::unique_lock lock(mutex_);
    frame_ = frame;
    if (deterministic_) {
      // Completions are delivered in posting order on their due frame, so wait
      // for a due job rather than let the machine's speed decide the frame.
      // Waiting lets workers post more, so walk by index.
      for (std::size_t i = 0; i < inFlight_.size(); ++i) {
        Job* j = inFlight_[i];
        if (j->dueFrame > frame) break;
        finished_.wait(lock, [&] { return j->finished; });
        due.push_back(j);
      }
    } else {
      for (Job* j : inFlight_) {
        if (!j->finished) break;
        due.push_back(j);
      }
    }
    inFlight_.erase(inFlight_.begin(), inFlight_.begin() + static_cast<std::ptrdiff_t>(due.size()));
  }
  for (Job* j : due) {
    try {
      if (j->done) j->done();
    } catch (const std::exception& e) {
      Log::Error("worker completion failed: {}", e.what());
    }
    delete j;
  }
}

void ThreadPool::Drain() {
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      if (inFlight_.empty()) return;
      Job* last = inFlight_.back();
      finished_.wait(lock, [&] { return last->finished; });
    }
    Pump(~std::uint64_t{0});
  }
}

bool ThreadPool::Busy() const {
  std::lock_guard lock(mutex_);
  return !inFlight_.empty();
}

}  // namespace engine
