// The one table of field codes against every text that lists the codes: the dialog's
// legend in its template, and the manual page. `help format` is made from the table.
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "format/field_code_table.h"
#include "format/field_codes.h"
#include "tests/format/format_test_util.h"

namespace {
using namespace quillory;

std::string ReadSource(const std::string& relative) {
  std::ifstream in(std::string(QUILLORY_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// "X text" for every match of `entry` (the code, then its text) in `text`.
std::set<std::string> CodesListed(const std::string& text, const std::regex& entry) {
  std::set<std::string> listed;
  for (std::sregex_iterator it(text.begin(), text.end(), entry), end; it != end; ++it) {
    listed.insert((*it)[1].str() + " " + (*it)[2].str());
  }
  return listed;
}

TEST(FieldCodeTable, HoldsTheCodesTheEngineReads) {
  std::set<char> read;
  for (int byte = 0; byte < 256; ++byte) {
    if (IsFieldCode(static_cast<char>(byte))) read.insert(FoldFieldCode(static_cast<char>(byte)));
  }
  EXPECT_EQ(read, (std::set<char>{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'}));
  EXPECT_EQ(std::size(kFieldCodes), read.size());
}

TEST(FieldCodeTable, IsTheDialogsLegend) {
  const std::string script = ReadSource("apps/win32/renamer_dialog.rc");
  ASSERT_FALSE(script.empty()) << "the dialog's template was not found";
  const std::set<std::string> legend = CodesListed(script, std::regex("CONTROL \"%([0-9A-F]) - ([^\"]*)\""));
  std::set<std::string> table;
  for (const TagFieldInfo& code : kFieldCodes) {
    if (code.label != nullptr) table.insert(std::string(1, code.letter) + " " + code.label);
  }
  EXPECT_EQ(legend, table);
}

TEST(FieldCodeTable, IsTheManualPagesList) {
  const std::string page = ReadSource("doc/quillory.1.scd");
  ASSERT_FALSE(page.empty()) << "the manual page's source was not found";
  const std::set<std::string> listed = CodesListed(page, std::regex("\\*%([0-9A-F])\\*\\n:  ([^\\n]*)"));
  std::set<std::string> table;
  for (const TagFieldInfo& code : kFieldCodes) table.insert(std::string(1, code.letter) + " " + code.name);
  EXPECT_EQ(listed, table);
}

// A record with every field given, each with a value of its own.
SpcTag FilledTag() {
  SpcTag tag = MakeTag();
  const std::pair<char*, const char*> texts[] = {
      {tag.song, "Song"},   {tag.game, "Game"},         {tag.artist, "Artist"},      {tag.dumper, "Dumper"},
      {tag.comments, "Comments"}, {tag.ostTitle, "Title"}, {tag.publisher, "Publisher"}, {tag.dateText, "Date"}};
  for (auto [field, text] : texts) SetText(field, 12, text);
  tag.fileTrackNumber = 4;
  tag.fileTrackLetter = 'c';
  tag.ostDisc = 2;
  tag.fileDisc = 5;
  tag.copyrightYear = 1995;
  tag.ostTrack = Track(3, 'b');
  tag.dateYear = 2001;
  tag.dateMonth = 2;
  tag.dateDay = 3;
  tag.emulator = 2;
  return tag;
}

std::string Written(const SpcTag& tag, char letter) { return Format(tag, (std::string("%") + letter).c_str()).name; }

// What each row of the table reads from the record.
std::vector<std::string> Readings(const SpcTag& tag) {
  std::vector<std::string> read;
  for (const TagFieldInfo& field : kTagFields) {
    if (field.text != nullptr) read.emplace_back(field.text(tag));
    if (field.number != nullptr) read.push_back(std::to_string(field.number(tag)));
    if (field.text == nullptr && field.number == nullptr) read.emplace_back();
  }
  return read;
}

// The engine writes a code from the fields the table names beside it, and from no other:
// each byte of the record is changed in turn, and a code whose name changes must have a row
// whose reading changed too. `tags` shows the code beside the same rows.
TEST(FieldCodeTable, EachCodeWritesFromItsOwnRowsAlone) {
  const SpcTag filled = FilledTag();
  const std::vector<std::string> readings = Readings(filled);
  std::set<char> written;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&filled);
  for (std::size_t offset = 0; offset < sizeof filled; ++offset) {
    // The path (%0, %1), the source and the list's link are no one code's field.
    if (offset >= offsetof(SpcTag, path) || (offset >= offsetof(SpcTag, source) && offset < offsetof(SpcTag, ostTrack))) {
      continue;
    }
    SpcTag changed = filled;
    reinterpret_cast<unsigned char*>(&changed)[offset] = bytes[offset] ^ 0x01;
    const std::vector<std::string> read = Readings(changed);
    std::set<char> rowsChanged;
    for (std::size_t row = 0; row < read.size(); ++row) {
      if (read[row] != readings[row]) rowsChanged.insert(kTagFields[row].letter);
    }
    for (const TagFieldInfo& code : kFieldCodes) {
      if (code.writing == FieldWriting::kFolder || code.writing == FieldWriting::kFileName) continue;
      if (Written(changed, code.letter) == Written(filled, code.letter)) continue;
      written.insert(code.letter);
      EXPECT_TRUE(rowsChanged.count(code.letter)) << "%" << code.letter << " changed with byte " << offset
                                                  << ", which no row of its own reads";
    }
  }
  EXPECT_EQ(written.size(), kFieldCodeCount - 2) << "a code wrote nothing of the record";
}

}  // namespace
