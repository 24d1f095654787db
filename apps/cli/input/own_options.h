#pragma once

#include <map>
#include <memory>

namespace quillory {

// Each command's own options' struct, held beside the shared options of a parse, so that a
// new command brings its struct in its own file and the shared part never names it. Every
// command adds its options before the parse, so each struct is made on its first ask and
// stays where it is (the parser keeps pointers into it).
class OwnOptions {
 public:
  template <class Options>
  Options& Of() {
    std::shared_ptr<void>& held = held_[KeyOf<Options>()];
    if (!held) held = std::make_shared<Options>();
    return *static_cast<Options*>(held.get());
  }

  // A struct not asked for is its defaults.
  template <class Options>
  const Options& Of() const {
    static const Options kDefaults{};
    auto found = held_.find(KeyOf<Options>());
    return found == held_.end() ? kDefaults : *static_cast<const Options*>(found->second.get());
  }

 private:
  // One address a struct, the same in every file of the program (typeid's names are not
  // compared by content everywhere: mingw's differ from one file to the next).
  template <class Options>
  static const void* KeyOf() {
    static const char key = 0;
    return &key;
  }

  std::map<const void*, std::shared_ptr<void>> held_;
};

}  // namespace quillory
