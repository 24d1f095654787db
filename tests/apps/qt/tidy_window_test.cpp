// The tidy options in the window: from the settings, and changed in the list's context menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QSettings>
#include <fstream>

#include "apps/qt/tidy_menu.h"
#include "apps/qt/tidy_settings.h"
#include "core/renamer_dialog.h"
#include "format/strings.h"
#include "window_fixture.h"

namespace {
using namespace quillory;

// The format gives "01", a space and the raw song with its two leading spaces, hence three spaces
// in the first row. Each later choice must redo the rows already listed, without a new drop.
TEST_F(WindowTest, TheListsMenuTidiesTheNamesAndShowsItsChoices) {
  CopyBounded(g_formatText, "%F %2", kFormatTextSize);
  OpenWindow();
  std::string file = AddSpc("01 - Title.spc", {.song = "  SUPER   mario "});
  ASSERT_TRUE(DropFiles({file}).accepted);
  EXPECT_EQ(Rows(), (TextRows{{"01 - Title.spc", "01   SUPER   mario .spc"}}));

  // A menu is built anew for each pick. A failed ASSERT_NE leaves just this lambda, not the whole
  // test.
  auto pick = [&](const char* text) {
    std::unique_ptr<QMenu> menu = window->NewListMenu();
    QAction* action = MenuAction(*menu, QString::fromUtf8(text));
    ASSERT_NE(action, nullptr) << text;
    action->trigger();
  };
  pick(kTrimAction);
  EXPECT_EQ(Rows(), (TextRows{{"01 - Title.spc", "01 SUPER mario.spc"}}));
  pick("Title Case");
  pick("3 digits");
  // Title case raises the m of "mario" but leaves "SUPER" as it is; three digits turn 01 into 001.
  EXPECT_EQ(Rows(), (TextRows{{"01 - Title.spc", "001 SUPER Mario.spc"}}));
  EXPECT_TRUE(window->Tidy().trim);
  EXPECT_EQ(window->Tidy().pad, 3);
  EXPECT_EQ(window->Tidy().textCase, TextCase::Title);

  std::unique_ptr<QMenu> menu = window->NewListMenu();
  EXPECT_TRUE(MenuAction(*menu, kTrimAction)->isChecked());
  EXPECT_TRUE(MenuAction(*menu, "Title Case")->isChecked());
  EXPECT_FALSE(MenuAction(*menu, "As in the tags")->isChecked());
  MenuAction(*menu, "As in the tags")->trigger();
  MenuAction(*menu, "As the format writes them")->trigger();
  // Trim is a toggle: triggering the ticked entry turns it off.
  MenuAction(*menu, kTrimAction)->trigger();
  EXPECT_TRUE(window->Tidy().IsPlain());
  EXPECT_EQ(Rows(), (TextRows{{"01 - Title.spc", "01   SUPER   mario .spc"}}));
}

TEST(TidySettings, AreReadUnderTheirRulesAndWrittenBack) {
  TempFolder folder;
  std::string file = folder.Name("Quillory.conf");
  // The unnamed stream is closed at the end of the statement, so the text is in the file before
  // QSettings reads it.
  std::ofstream(file) << "[General]\nTrim=true\nPad=4\nCase=upper\n";
  {
    QSettings settings(QString::fromStdString(file), QSettings::IniFormat);
    TidyOptions options = TidySetting(settings);
    EXPECT_TRUE(options.trim);
    EXPECT_EQ(options.pad, 4);
    EXPECT_EQ(options.textCase, TextCase::Upper);
    options.pad = 2;
    options.textCase = TextCase::Title;
    options.trim = false;
    SaveTidySettings(settings, options);
  }
  {
    // The first QSettings wrote its changes out when its block ended, so this one reads what was
    // saved.
    QSettings settings(QString::fromStdString(file), QSettings::IniFormat);
    TidyOptions options = TidySetting(settings);
    EXPECT_FALSE(options.trim);
    EXPECT_EQ(options.pad, 2);
    EXPECT_EQ(options.textCase, TextCase::Title);
  }
  std::string bad = folder.Name("Bad.conf");
  std::ofstream(bad) << "[General]\nTrim=yes\nPad=12\nCase=Camel\n";
  QSettings settings(QString::fromStdString(bad), QSettings::IniFormat);
  // All three values break their rules and the options come out plain; 12 is not cut to a nearer
  // width.
  EXPECT_TRUE(TidySetting(settings).IsPlain());
}

}  // namespace
