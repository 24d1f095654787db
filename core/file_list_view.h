#pragma once

#include <cstddef>
#include <iterator>

#include "core/file_list.h"

namespace quillory {

// The file list as code beyond the dialog's logic reads it (the command line's rows and
// reports, the faces): its entries in drop order, none of them changed.
class FileListView {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = SpcTag;
    using difference_type = std::ptrdiff_t;
    using pointer = const SpcTag*;
    using reference = const SpcTag&;

    explicit Iterator(const SpcTag* entry = nullptr) : entry_(entry) {}
    reference operator*() const { return *entry_; }
    pointer operator->() const { return entry_; }
    Iterator& operator++() {
      entry_ = entry_->next;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return entry_ == other.entry_; }

   private:
    const SpcTag* entry_;
  };

  Iterator begin() const { return Iterator(g_fileList); }
  Iterator end() const { return Iterator(); }
};

inline FileListView FileListEntries() { return {}; }

}  // namespace quillory
