/*
 * Checks title case against a list of expected titles, in several code pages. The lists are
 * written in UTF-8. Each title is converted to the code page under test, changed there by
 * ChangeCase and compared with the expected title converted the same way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "system/code_page_text.h"
#include "tidy/text_case.h"

namespace {
using namespace quillory;

struct TitleCaseCase {
  const char* typed;  // UTF-8
  const char* titled;
};

// Titles as collectors write them; each in every code page the engine's text may be in.
const std::vector<TitleCaseCase> kTitles = {
    {"contra iii", "Contra III"},
    {"super castlevania iv", "Super Castlevania IV"},
    {"street fighter ii - the world warrior", "Street Fighter II - The World Warrior"},
    {"final fantasy vi: the opera", "Final Fantasy VI: The Opera"},
    {"mega man x (the intro)", "Mega Man X (The Intro)"},
    {"secret of mana", "Secret of Mana"},
    {"SECRET OF MANA", "Secret of Mana"},  // all capitals: no word of capitals is meant
    {"FINAL FANTASY IV", "Final Fantasy IV"},
    {"the legend of zelda: a link to the past", "The Legend of Zelda: A Link to the Past"},
    {"a boy and his blob", "A Boy and His Blob"},
    {"mario vs. wario", "Mario vs. Wario"},
    {"music for the end", "Music for the End"},
    {"battle in the castle at night on ice", "Battle in the Castle at Night on Ice"},
    {"FF6 opening", "FF6 Opening"},
    {"3D stage 2nd", "3D Stage 2nd"},
    {"the SNES RPG intro", "The SNES RPG Intro"},
    {"bowser's castle", "Bowser's Castle"},
    {"don't stop me", "Don't Stop Me"},
    {"vivid mix", "Vivid Mix"},  // Roman letters, no numerals
    {"  two  blanks ", "  Two  Blanks "},
};

// A title each code page holds beside the ASCII ones.
struct OwnTitle {
  // Names the code page under test only; both texts are UTF-8 like those of the common list.
  const char* codePage;
  const char* typed;
  const char* titled;
};
const std::vector<OwnTitle> kOwnTitles = {
    {"UTF-8", "\xC3\xA9lan vital of \xC3\x89T\xC3\x89", "\xC3\x89lan Vital of \xC3\x89T\xC3\x89"},
    {"WINDOWS-1252", "\xC3\xA9lan vital of \xC3\x89T\xC3\x89", "\xC3\x89lan Vital of \xC3\x89T\xC3\x89"},
    {"WINDOWS-1251", "\xD0\xBA\xD0\xB8\xD0\xBD\xD0\xBE ii", "\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE II"},
    {"WINDOWS-1250", "\xC5\xA1koda of praha", "\xC5\xA0koda of Praha"},
    // kana have no case; full-width letters do
    {"SHIFT_JIS", "\xE3\x83\x86\xE3\x82\xA4\xE3\x83\xAB\xE3\x82\xBA of \xEF\xBD\x93\xEF\xBD\x95\xEF\xBD\x90",
     "\xE3\x83\x86\xE3\x82\xA4\xE3\x83\xAB\xE3\x82\xBA of \xEF\xBC\xB3\xEF\xBD\x95\xEF\xBD\x90"},
};

// Goes through code points, since the two code pages share no byte form beyond ASCII. A title that
// the target cannot hold fails here, and not as a puzzling difference later.
std::string InCodePage(CodePageText& utf8, CodePageText& codePage, const std::string& text) {
  std::u32string points;
  std::string bytes;
  EXPECT_TRUE(utf8.Decode(text, points)) << text;
  EXPECT_TRUE(codePage.Encode(points, bytes)) << text;
  return bytes;
}

std::string Titled(CodePageText& codePage, std::string text) {
  char buffer[256] = {};
  // Copies at most 255 bytes. std::string::copy writes no terminator, so the zeroed buffer
  // supplies it.
  text.copy(buffer, sizeof buffer - 1);
  ChangeCase(buffer, sizeof buffer, TextCase::Title, codePage);
  return buffer;
}

// Small words such as "of" stay lower case except at the start or after a colon, a dash or a
// bracket. Capitals inside a mixed title are kept, as in "SNES RPG", but in a title all in
// capitals they mean nothing, so "SECRET OF MANA" becomes "Secret of Mana". Roman numerals stay in
// capitals either way.
TEST(TitleCase, KeepsWhatACollectorWouldKeepInEveryCodePage) {
  std::unique_ptr<CodePageText> utf8 = OpenCodePageText("UTF-8");
  ASSERT_TRUE(utf8);
  for (const OwnTitle& own : kOwnTitles) {
    std::unique_ptr<CodePageText> codePage = OpenCodePageText(own.codePage);
    ASSERT_TRUE(codePage) << own.codePage;
    // A fresh copy for each code page, so that its own title is not carried into the next one,
    // which might be unable to hold it.
    std::vector<TitleCaseCase> titles = kTitles;
    titles.push_back({own.typed, own.titled});
    for (const TitleCaseCase& title : titles) {
      std::string typed = InCodePage(*utf8, *codePage, title.typed);
      EXPECT_EQ(Titled(*codePage, typed), InCodePage(*utf8, *codePage, title.titled))
          << own.codePage << ": " << title.typed;
    }
  }
}

// A byte that is no character ends a word and stays.
TEST(TitleCase, AByteThatIsNoCharacterEndsAWord) {
  std::unique_ptr<CodePageText> windows1252 = OpenCodePageText("WINDOWS-1252");
  ASSERT_TRUE(windows1252);
  // 0x81 stands for no character in Windows-1252. The letters behind it start a new word, hence
  // "Bar" and "World", while "of the" keeps its small letters.
  EXPECT_EQ(Titled(*windows1252, "caf\xE9\x81""bar of the \x81world"), "Caf\xE9\x81""Bar of the \x81World");
}

}  // namespace
