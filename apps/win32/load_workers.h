#pragma once

namespace quillory {

// The threads that load the dialog's drop: the machine's hardware threads, but one under
// Wine. Wine's server handles the opens and closes of every thread one after another, so
// there more threads only queue: 10,000 files took 2.2 s on one thread, 3.2 s on two and
// 3.6 s on eight.
int DialogLoadWorkers();

}  // namespace quillory
