#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "system/path.h"
#include "tags/file_name_track.h"

namespace {
using namespace quillory;

// Joins names with the platform's folder separator.
std::string Join(std::initializer_list<std::string> parts) {
  std::string path;
  for (const std::string& part : parts) {
    if (!path.empty()) path += kFolderSeparator;
    path += part;
  }
  return path;
}

struct NameCase {
  std::string path;
  int disc;
  int track;
  char letter;
};

SpcTag Parse(const std::string& path) {
  SpcTag tag{};
  std::strcpy(tag.path, path.c_str());
  tag.fileDisc = 77;  // stale values must go
  tag.fileTrackNumber = 77;
  tag.fileTrackLetter = 'q';
  ParseFileNameTrack(tag);
  return tag;
}

TEST(ParseFileNameTrack, NamesInAFolder) {
  const NameCase cases[] = {
      {"ct-1-05a.spc", 1, 5, 'a'},
      {"ct-1-05A.spc", 1, 5, 'a'},
      {"smw-2-11.spc", 2, 11, 0},
      {"ff6-23.spc", 0, 23, 0},
      {"smw-0-11.spc", 0, 11, 0},
      {"smw-12-11.spc", 0, 11, 0},
      {"smw-5.spc", 0, 5, 0},
      {"smw-00.spc", 0, 0, 0},
      {"smw-105.spc", 0, 0, 0},
      {"smw 05.spc", 0, 0, 0},
      {"05 - Overworld.spc", 0, 5, 0},
      {"105 - Overworld.spc", 1, 5, 0},
      {"1203-Theme.spc", 12, 3, 0},
      {"100 - Theme.spc", 1, 0, 0},
      {"0105 - Theme.spc", 1, 5, 0},
      {"12345 - Theme.spc", 0, 0, 0},
      {"7_Theme.spc", 0, 0, 0},
      {"05 - Theme-3.spc", 0, 3, 0},
      {"2007 Theme.spc", 20, 7, 0},
      {"9999 Theme.spc", 99, 99, 0},
      {"x-9-99z.spc", 9, 99, 'z'},
      {"x-9-9-.spc", 0, 0, 0},
      {"x-9-9a1.spc", 0, 0, 0},
      {"05 - Theme", 0, 0, 0},
      {"05 - Theme.", 0, 5, 0},
      {"05 - Theme.tar.spc", 0, 5, 0},
  };
  for (const NameCase& c : cases) {
    std::string path = Join({"C:", "SPC", c.path});
    SpcTag tag = Parse(path);
    EXPECT_EQ(tag.fileDisc, c.disc) << path;
    EXPECT_EQ(tag.fileTrackNumber, c.track) << path;
    EXPECT_EQ(tag.fileTrackLetter, c.letter) << path;
  }
}

TEST(ParseFileNameTrack, DotAndSeparatorPlaces) {
  const NameCase cases[] = {
      // A dot in a folder name counts when the file name has none.
      {Join({"C:", "SPC.files", "05 - Theme"}), 0, 5, 0},
      // Fewer than six characters before the last dot: not even the leading form is tried.
      {"12 -.x", 0, 0, 0},
      {"a-1-5.spc", 0, 0, 0},
      // Six characters are enough for either form.
      {"12 - a.x", 0, 12, 0},
      {"-1-05a.spc", 1, 5, 'a'},
      // No folder at all: the whole path is the file name.
      {"05 - Theme.spc", 0, 5, 0},
      {"", 0, 0, 0},
  };
  for (const NameCase& c : cases) {
    SpcTag tag = Parse(c.path);
    EXPECT_EQ(tag.fileDisc, c.disc) << c.path;
    EXPECT_EQ(tag.fileTrackNumber, c.track) << c.path;
    EXPECT_EQ(tag.fileTrackLetter, c.letter) << c.path;
  }
}

TEST(ParseFileNameTrack, LeadingFormReadsTheFileNameOnly) {
  // The folder starts with digits, the file name does not.
  SpcTag tag = Parse(Join({"C:", "05 - Album", "Theme.spc"}));
  EXPECT_FALSE(IsFileTrackPresent(tag));
  EXPECT_EQ(tag.fileDisc, 0);
}

TEST(ParseFileNameTrack, LongestPathStaysInside) {
  // 255 characters, the limit of a stored path.
  std::string path = Join({"C:", std::string(300, 'f'), "05 - Theme.spc"});
  path = path.substr(path.size() - 255);
  SpcTag tag = Parse(path);
  EXPECT_EQ(tag.fileTrackNumber, 5);
}

}  // namespace
