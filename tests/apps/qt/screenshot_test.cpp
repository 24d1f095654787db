#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPixmap>

#include "tests/apps/qt/window_fixture.h"

namespace {

// The picture of the README: the window after a drop of the samples.
TEST_F(WindowTest, WritesAScreenshotAfterADropOfTheSamples) {
  OpenWindow();
  DropFiles(SampleNames());
  QCoreApplication::processEvents();  // the list's scroll bars follow its new rows
  QPixmap picture = window->grab();
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), window->size() * picture.devicePixelRatio());
  EXPECT_TRUE(picture.save(QUILLORY_SCREENSHOT, "PNG"));
}

}  // namespace
