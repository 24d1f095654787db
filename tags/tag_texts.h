#pragma once

#include <cstddef>

#include "tags/spc_tag.h"

namespace quillory {

// Every text field of a tag (not the path, which names the file): `visit(text, size)`.
template <typename Record, typename Visit>
void ForEachTagText(Record& tag, Visit visit) {
  visit(tag.song, sizeof tag.song);
  visit(tag.game, sizeof tag.game);
  visit(tag.artist, sizeof tag.artist);
  visit(tag.dumper, sizeof tag.dumper);
  visit(tag.comments, sizeof tag.comments);
  visit(tag.ostTitle, sizeof tag.ostTitle);
  visit(tag.publisher, sizeof tag.publisher);
  visit(tag.dateText, sizeof tag.dateText);
}

}  // namespace quillory
