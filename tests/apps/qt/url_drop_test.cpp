#include <gtest/gtest.h>

#include <QMimeData>

#include "apps/qt/url_drop.h"

namespace {
using namespace quillory;

using Names = std::vector<std::string>;

// The names a text/uri-list stands for, read as a file manager writes it: local files only,
// each name's bytes as escaped.
TEST(LocalFileNames, TakesTheLocalFilesOfAUriListByteForByte) {
  struct Case {
    const char* uri;
    Names names;
  } cases[] = {
      {"file:///music/a.spc", {"/music/a.spc"}},
      {"file://localhost/music/a.spc", {"/music/a.spc"}},
      {"file:///music/b%C3%A9%20c.spc", {"/music/b\xC3\xA9 c.spc"}},
      {"file:///music/a%FF.spc", {"/music/a\xFF.spc"}},  // not UTF-8: kept, not replaced
      {"file://otherhost/music/a.spc", {}},
      {"https://example.com/music/a.spc", {}},
      {"file:a.spc", {}},                  // no full name
      {"file:///music/a%00.spc", {}},      // a NUL would cut the name to another file's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uri);
    QMimeData data;
    data.setData("text/uri-list", QByteArray(c.uri) + "\r\n");
    EXPECT_EQ(LocalFileNames(data.urls()), c.names);
    EXPECT_EQ(HoldsLocalFile(data.urls()), !c.names.empty());
  }
}

}  // namespace
