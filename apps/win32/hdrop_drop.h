#pragma once

#include <windows.h>
#include <shellapi.h>

#include <optional>
#include <string>
#include <vector>

#include "core/ports.h"

// A drop from the shell, read through its HDROP.
class HdropDrop : public Drop {
 public:
  explicit HdropDrop(HDROP drop) : drop_(drop) {}
  int Count() override;
  std::string NameAt(int index) override;
  void Release() override;

 private:
  const std::vector<std::string>* BlockNames();

  HDROP drop_;
  bool blockRead_ = false;
  std::optional<std::vector<std::string>> names_;  // empty when the handle cannot be locked
};
