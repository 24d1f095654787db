#pragma once

#include <memory>
#include <string>
#include <utility>

#include "core/ports.h"

namespace quillory {

// A codec whose code page the window can change while everything that holds it stays: it
// passes each call to the codec of the moment (first one lent to it, then its own).
class SwitchingCodec : public NameCodec {
 public:
  explicit SwitchingCodec(NameCodec& first) : current_(&first) {}
  void SwitchTo(std::unique_ptr<NameCodec> next) {
    owned_ = std::move(next);
    current_ = owned_.get();
  }
  std::string ToEngine(const std::string& name) override { return current_->ToEngine(name); }
  std::string ToFileSystem(const std::string& text) override { return current_->ToFileSystem(text); }
  std::size_t CharacterLength(const char* text) override { return current_->CharacterLength(text); }

 private:
  NameCodec* current_;
  std::unique_ptr<NameCodec> owned_;
};

}  // namespace quillory
