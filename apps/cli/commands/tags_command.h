#pragma once

namespace quillory {

struct CommandEntry;

// tags: each file's tag record.
struct TagsOptions {
  bool bytes = false;  // --json: each text's bytes in hex beside
};

extern const quillory::CommandEntry kTagsCommand;

}  // namespace quillory
