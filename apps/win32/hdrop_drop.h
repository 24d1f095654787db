#pragma once

#include <windows.h>
#include <shellapi.h>

#include <optional>
#include <string>
#include <vector>

#include "core/ports.h"

namespace quillory {

// A dropped name in the ANSI code page, and whether it is the file's own.
struct DroppedAnsi {
  std::string name;
  bool exact = true;
};

// A drop from the shell, read through its HDROP.
class HdropDrop : public Drop {
 public:
  explicit HdropDrop(HDROP drop) : drop_(drop) {}
  int Count() override;
  std::string NameAt(int index) override;
  bool IsNameExact(int index) override;
  void Release() override;

 private:
  const std::vector<DroppedAnsi>* BlockNames();
  DroppedAnsi Dropped(int index);

  HDROP drop_;
  bool blockRead_ = false;
  std::optional<std::vector<DroppedAnsi>> names_;  // empty when the handle cannot be locked
};

}  // namespace quillory
