#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tags/spc_tag.h"
#include "core/new_name_maker.h"
#include "core/ports.h"

namespace quillory {

// A new name whose format's own separators ('/', and the system's) make folders: the
// format engine is left as the dialog has it, and the separators are told from a tag's
// text by expanding the format twice, each time with its separators written as another
// control character (a tag's text is the same in both expansions).
struct FolderedName {
  const char* status = nullptr;  // a status text when the row gets no name
  std::string shown;             // engine text: the folders and the name, joined by the separator
  std::vector<std::string> elements;  // file system names: each folder, then the name
};

// Whether `format` writes a separator of its own.
bool HoldsFolderSeparator(const char* format, NameCodec& codec);

// The new name of `entry`, below a base folder of `baseLength` engine characters (closing
// separator included) whose names may have `nameLimit` bytes. Each element is shaped as a
// new name is (unsafe characters, length, the code page); an element that is empty, "."
// or "..", or only dots and blanks, refuses the row. `names`, when given, makes the text in
// place of the format engine.
FolderedName MakeFolderedName(const SpcTag& entry, const char* format, NameCodec& codec,
                              std::size_t baseLength, std::size_t nameLimit,
                              const NewNameMaker* names = nullptr);

// A new name typed by the user (file system text, its folders joined by separators when
// `folders`, its suffix already there), shaped as MakeFolderedName shapes the format's:
// a name the code page cannot hold whole gets a status of its own.
FolderedName MakeTypedName(const std::string& typed, bool folders, NameCodec& codec, std::size_t baseLength,
                           std::size_t nameLimit);

}  // namespace quillory
