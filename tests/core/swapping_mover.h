#pragma once

#include <functional>
#include <utility>

#include "system/file_mover.h"

using namespace quillory;

// Passes every move on to `inner` and calls `afterFirst` once the batch's first move is
// done: a file replaced (or rewritten) between its preview and its own move.
class SwapAfterFirstMove : public FileMover {
 public:
  SwapAfterFirstMove(FileMover& inner, std::function<void()> afterFirst)
      : inner_(inner), afterFirst_(std::move(afterFirst)) {}
  MoveError Move(const char* from, const char* to) override { return After(inner_.Move(from, to)); }
  MoveError MoveUnchanged(const char* from, const char* to, const FileIdentity& read) override {
    return After(inner_.MoveUnchanged(from, to, read));
  }
  void EndBatch() override { inner_.EndBatch(); }

 private:
  MoveError After(MoveError error) {
    if (afterFirst_) std::exchange(afterFirst_, nullptr)();
    return error;
  }

  FileMover& inner_;
  std::function<void()> afterFirst_;
};
