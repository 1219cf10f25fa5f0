#pragma once
// Work cut into parts that run at the same time, the caller waiting for all of
// them: decoding, halving and scaling a picture band by band. The helper
// threads are started once and kept, since starting a thread costs more than
// a small part's work on a busy machine.

#include <functional>

namespace engine {

// Runs `work(i)` for every i below `count` on the calling thread and the
// helpers, and returns when all have run. While another thread's call holds
// the helpers, or from inside a part, the parts run on the calling thread
// alone. `work` must not throw.
void ParallelFor(int count, const std::function<void(int)>& work);

}  // namespace engine
