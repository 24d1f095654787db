#pragma once

#include <windows.h>
#include <shellapi.h>

#include "ui/ports.h"

// A drop from the shell, read through its HDROP.
class HdropDrop : public Drop {
 public:
  explicit HdropDrop(HDROP drop) : drop_(drop) {}
  int Count() override;
  std::string NameAt(int index) override;
  void Release() override;

 private:
  HDROP drop_;
};
