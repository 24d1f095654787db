// The one table of field codes against every text that lists the codes: the dialog's
// legend in its template, and the manual page. `help format` is made from the table.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "format/field_code_table.h"
#include "format/field_codes.h"

namespace {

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
  for (const FieldCodeInfo& code : kFieldCodes) {
    if (code.label != nullptr) table.insert(std::string(1, code.letter) + " " + code.label);
  }
  EXPECT_EQ(legend, table);
}

TEST(FieldCodeTable, IsTheManualPagesList) {
  const std::string page = ReadSource("doc/quillory.1.scd");
  ASSERT_FALSE(page.empty()) << "the manual page's source was not found";
  const std::set<std::string> listed = CodesListed(page, std::regex("\\*%([0-9A-F])\\*\\n:  ([^\\n]*)"));
  std::set<std::string> table;
  for (const FieldCodeInfo& code : kFieldCodes) table.insert(std::string(1, code.letter) + " " + code.name);
  EXPECT_EQ(listed, table);
}

}  // namespace
