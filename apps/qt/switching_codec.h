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
  // What names must not hold is the code page's too: every question of it is passed on.
  std::size_t HiddenCharacterLength(const char* text) override { return current_->HiddenCharacterLength(text); }
  bool IsNameCharacter(const char* text, std::size_t length) override {
    return current_->IsNameCharacter(text, length);
  }
  bool ConvertsOnAnyThread() const override { return current_->ConvertsOnAnyThread(); }
  std::unique_ptr<NameCodec> NewForThread() override { return current_->NewForThread(); }

 private:
  NameCodec* current_;
  std::unique_ptr<NameCodec> owned_;
};

}  // namespace quillory
