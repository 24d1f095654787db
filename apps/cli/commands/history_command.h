#pragma once

namespace quillory {

struct CommandEntry;

// history: the journaled batches, newest first.
struct HistoryOptions {
  int pruneDays = -1;  // first remove the journals older than this; -1: none
};

extern const quillory::CommandEntry kHistoryCommand;

}  // namespace quillory
