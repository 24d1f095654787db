#pragma once

#include <QList>
#include <QUrl>
#include <string>
#include <utility>
#include <vector>

#include "core/ports.h"

namespace quillory {

// A drop from a file manager, as the local files of its text/uri-list (LocalFileNames); a
// folder stands for its files, and with `subfolders` for its subfolders' files too.
class UrlDrop : public Drop {
 public:
  explicit UrlDrop(std::vector<std::string> fullNames, bool subfolders = false)
      : names_(std::move(fullNames)), subfolders_(subfolders) {}
  int Count() override;
  std::string NameAt(int index) override;
  void Release() override;

 private:
  std::vector<std::string> names_;
  bool subfolders_;
  bool expanded_ = false;
};

// The file system's full names of the local files among `urls`, in their order. A URL of
// another host or scheme is left out.
std::vector<std::string> LocalFileNames(const QList<QUrl>& urls);
// Whether LocalFileNames would give any name: a drag is told at once, whatever it holds.
bool HoldsLocalFile(const QList<QUrl>& urls);

}  // namespace quillory
