#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

#include "core/file_list.h"

namespace quillory {

// The file list as code beyond the dialog's logic reads it (the command line's rows and
// reports, the faces): its entries in drop order, none of them changed.
class FileListView {
 public:
  // Along the order the list was built in, kept beside it (no walk of the chain, whose
  // entries lie far apart), or along the chain for a list made by hand.
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = SpcTag;
    using difference_type = std::ptrdiff_t;
    using pointer = const SpcTag*;
    using reference = const SpcTag&;

    explicit Iterator(const SpcTag* entry = nullptr) : entry_(entry) {}
    explicit Iterator(const SpcTag* const* at) : at_(at) {}
    reference operator*() const { return at_ != nullptr ? **at_ : *entry_; }
    pointer operator->() const { return &**this; }
    Iterator& operator++() {
      if (at_ != nullptr) {
        ++at_;
      } else {
        entry_ = entry_->next;
      }
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_ && entry_ == other.entry_; }

   private:
    const SpcTag* const* at_ = nullptr;
    const SpcTag* entry_ = nullptr;
  };

  Iterator begin() const {
    const std::vector<const SpcTag*>* order = KeptFileListOrder();
    return order != nullptr ? Iterator(order->data()) : Iterator(g_fileList);
  }
  Iterator end() const {
    const std::vector<const SpcTag*>* order = KeptFileListOrder();
    return order != nullptr ? Iterator(order->data() + order->size()) : Iterator();
  }
};

inline FileListView FileListEntries() { return {}; }

}  // namespace quillory
