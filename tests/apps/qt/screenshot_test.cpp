#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPixmap>

#include "tests/apps/qt/window_fixture.h"
#include "tests/core/samples.h"

namespace {
using namespace quillory;

// The picture of the README (doc/quillory-gui.png): the window after a drop of the samples,
// its status line telling of the rows that want one name.
TEST_F(WindowTest, WritesAScreenshotAfterADropOfTheSamples) {
  SKIP_WITHOUT_SAMPLES();
  OpenWindow();
  DropFiles(SampleNames());
  EXPECT_NE(window->StatusLine().text().toStdString().find(" rows want a new name that another row or an existing file has"),
            std::string::npos);
  QCoreApplication::processEvents();  // the list's scroll bars follow its new rows
  QPixmap picture = window->grab();
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), window->size() * picture.devicePixelRatio());
  EXPECT_TRUE(picture.save(QUILLORY_SCREENSHOT, "PNG"));
}

}  // namespace
