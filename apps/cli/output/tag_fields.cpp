/*
 * Flattens a tag record into a list of keyed fields, which the JSON and table writers then walk in
 * order. The source decides how far the list goes. The texts are views into the record's own
 * buffers, so the record must outlive the list.
 */
#include "apps/cli/output/tag_fields.h"

#include <algorithm>

namespace {

// A record's text ends at its NUL, and never beyond its buffer.
template <std::size_t size>
TagField Text(const char* key, const char (&buffer)[size]) {
  // A buffer of 4 holding "ab", a NUL and a leftover byte gives "ab"; without a NUL all 4 bytes
  // count.
  return {key, true, std::string_view(buffer, std::find(buffer, buffer + size, '\0') - buffer), 0};
}

void AddTexts(const SpcTag& tag, std::vector<TagField>& fields) {
  fields.insert(fields.end(), {Text("song", tag.song), Text("game", tag.game),
                               Text("artist", tag.artist), Text("dumper", tag.dumper),
                               Text("comments", tag.comments), Text("ostTitle", tag.ostTitle),
                               Text("publisher", tag.publisher), Text("dateText", tag.dateText)});
}

void AddNumbers(std::initializer_list<std::pair<const char*, int64_t>> numbers,
                std::vector<TagField>& fields) {
  for (auto [key, number] : numbers) fields.push_back({key, false, {}, number});
}

}  // namespace

std::vector<TagField> TagFieldsOf(const SpcTag& tag) {
  // The path has to stay first: the table writer takes field 0 as its title line.
  std::vector<TagField> fields{Text("path", tag.path), {"source", false, {}, tag.source}};
  // With any other source the list ends after these two fields.
  if (tag.source != SourceSpc && tag.source != SourceSpcExtended && tag.source != SourceSaveState) {
    return fields;
  }
  AddTexts(tag, fields);
  AddNumbers({{"binaryHeader", tag.binaryHeader}, {"dateYear", tag.dateYear},
              {"dateMonth", tag.dateMonth}, {"dateDay", tag.dateDay},
              {"emulator", tag.emulator}, {"ostDisc", tag.ostDisc}, {"ostTrack", tag.ostTrack}},
             fields);
  if (tag.source != SourceSaveState) {
    AddNumbers({{"fileDisc", tag.fileDisc}, {"fileTrackNumber", tag.fileTrackNumber},
                {"fileTrackLetter", static_cast<unsigned char>(tag.fileTrackLetter)}},
               fields);
  }
  AddNumbers({{"copyrightYear", tag.copyrightYear}, {"mutedVoices", tag.mutedVoices},
              {"mixLevel", tag.mixLevel}, {"introLength", tag.introLength},
              {"loopLength", tag.loopLength}, {"loopCount", tag.loopCount},
              {"endLength", tag.endLength}, {"fadeLength", tag.fadeLength}},
             fields);
  return fields;
}
