#pragma once

#include <cstddef>
#include <functional>

// Calls `work(i)` once for every i below `count`, on up to `workers` threads (the caller's
// among them), in no set order; `work` must be safe to call from several threads at once.
// With one worker, or where no thread can be started, the caller does it all, in order. An
// exception from `work` (memory running out) stops what is left and is thrown again here.
void ParallelFor(std::size_t count, int workers, const std::function<void(std::size_t)>& work);
