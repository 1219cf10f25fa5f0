#pragma once
// Background work with its result posted back to the main thread. Jobs run in
// the order they were posted. In a deterministic run a job's completion arrives
// a fixed number of frames after it was posted, whatever the machine's speed.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class ThreadPool {
 public:
  static constexpr std::uint64_t kDeterministicFrames = 2;

  explicit ThreadPool(int threads = 1);
  ~ThreadPool();
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  // `work` runs on a worker; `done` then runs on the main thread in Pump().
  void Run(std::function<void()> work, std::function<void()> done = {});
  // Runs the completions that are due; called once a frame on the main thread.
  void Pump(std::uint64_t frame);
  // Blocks until every posted job has run and its completion was delivered.
  void Drain();
  bool Busy() const;

  void SetDeterministic(bool on) { deterministic_ = on; }

 private:
  struct Job {
    std::uint64_t id;
    std::function<void()> work;
    std::function<void()> done;
    std::uint64_t dueFrame = 0;
    bool finished = false;
  };
  void WorkerLoop();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  std::deque<Job*> queue_;
  std::vector<Job*> inFlight_;  // posted, completion not yet delivered
  std::vector<std::thread> threads_;
  std::uint64_t nextId_ = 1;
  std::uint64_t frame_ = 0;
  bool stopping_ = false;
  bool deterministic_ = false;
};

}  // namespace engine
