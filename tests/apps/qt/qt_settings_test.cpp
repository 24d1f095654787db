#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <filesystem>
#include <QStandardPaths>
#include <fstream>
#include <sstream>

#include "format/format_new_name.h"
#include "format/strings.h"
#include "system/posix/code_page_codec.h"
#include "tests/core/spc_files.h"
#include "apps/qt/filing_settings.h"
#include "apps/qt/qt_settings.h"
#include "core/renamer_dialog.h"

namespace {
using namespace quillory;

class QtSettingsTest : public ::testing::Test {
 protected:
  // A settings file holding exactly `text`; a new file each time, as QSettings keeps what
  // it read of a file whose size and time have not changed.
  QSettings& Stored(const std::string& text) {
    file = folder.Name("Quillory" + std::to_string(++files) + ".conf");
    std::ofstream(file) << text;
    settings = std::make_unique<QSettings>(QString::fromStdString(file), QSettings::IniFormat);
    return *settings;
  }

  TempFolder folder;
  std::string file;
  int files = 0;
  std::unique_ptr<QSettings> settings;
  std::unique_ptr<NameCodec> latin = OpenCodePageCodec(kDefaultCodePage);
};

TEST_F(QtSettingsTest, UsesTheStoredFormatOnlyUnderItsRules) {
  const std::string format63(63, 'f');
  struct Case {
    const char* what;
    std::string stored;
    std::string format;
  } cases[] = {
      {"no file", "", kDefaultFormat},
      {"version 800", "[General]\nVersion=800\nFormat=%3 - %2\n", "%3 - %2"},
      {"version 799", "[General]\nVersion=799\nFormat=%3 - %2\n", kDefaultFormat},
      {"no version", "[General]\nFormat=%3 - %2\n", kDefaultFormat},
      {"version not a number", "[General]\nVersion=800x\nFormat=%3 - %2\n", kDefaultFormat},
      {"63 characters", "[General]\nVersion=800\nFormat=" + format63 + "\n", format63},
      {"64 characters", "[General]\nVersion=800\nFormat=" + format63 + "g\n", kDefaultFormat},
      {"empty", "[General]\nVersion=800\nFormat=\n", kDefaultFormat},
      {"no format", "[General]\nVersion=800\n", kDefaultFormat},
      {"a list, not a text", "[General]\nVersion=800\nFormat=%2, %3\n", kDefaultFormat},
      {"UTF-8 in the file, the code page in the engine",
       "[General]\nVersion=800\nFormat=\"Caf\xC3\xA9 %2\"\n", "Caf\xE9 %2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadFormatSetting(Stored(c.stored), *latin);
    EXPECT_EQ(std::string(g_formatText), c.format);
  }
}

// 32 characters of two bytes each do not fit the 64-byte format of the code page.
TEST_F(QtSettingsTest, CountsTheFormatInTheChosenCodePage) {
  std::string stored = "[General]\nVersion=800\nEncoding=SHIFT_JIS\nFormat=";
  for (int i = 0; i < 32; ++i) stored += "\xE3\x81\x82";
  QSettings& shiftJis = Stored(stored + "\n");
  ASSERT_EQ(CodePageSetting(shiftJis), "SHIFT_JIS");
  auto codec = OpenCodePageCodec("SHIFT_JIS");
  LoadFormatSetting(shiftJis, *codec);
  EXPECT_STREQ(g_formatText, kDefaultFormat);
}

TEST_F(QtSettingsTest, ReadsTheCodePageBesideItsVersionOnly) {
  struct Case {
    std::string stored;
    std::string codePage;
  } cases[] = {
      {"", "auto"},  // each file's own
      {"[General]\nVersion=800\nEncoding=SHIFT_JIS\n", "SHIFT_JIS"},
      {"[General]\nVersion=800\nEncoding=WINDOWS-1252\n", "WINDOWS-1252"},  // chosen before: kept
      {"[General]\nVersion=800\nEncoding=auto\n", "auto"},
      {"[General]\nVersion=799\nEncoding=SHIFT_JIS\n", "auto"},
      {"[General]\nVersion=800\nEncoding=NO-SUCH-PAGE\n", "auto"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(CodePageSetting(Stored(c.stored)), c.codePage);
  }
}

// Written on every close, also over a format that was ignored for its version; an empty
// format is saved as it is and gives the default next time. The file's own signs (a list's
// comma, a comment's semicolon, quotes, a backslash) come back as the format's text.
TEST_F(QtSettingsTest, SavesTheVersionTheFormatAndTheCodePage) {
  for (const char* format : {"%2 \xE9", "", "%3, %2", "%2 ; x", "\"%2\" = \\%3", "@Variant(x)"}) {
    SCOPED_TRACE(format);
    QSettings& stored = Stored("[General]\nVersion=799\nFormat=old\n");
    CopyBounded(g_formatText, format, kFormatTextSize);
    SaveSettings(stored, *latin, kDefaultCodePage);
    QSettings reread(QString::fromStdString(file), QSettings::IniFormat);
    EXPECT_EQ(reread.value("Version").toString(), "800");
    EXPECT_EQ(reread.value("Format").toString().toStdString(), latin->ToFileSystem(format));
    EXPECT_EQ(reread.value("Encoding").toString(), kDefaultCodePage);
    LoadFormatSetting(reread, *latin);
    EXPECT_STREQ(g_formatText, format[0] != '\0' ? format : kDefaultFormat);
  }
}

// Settings that cannot be written (their file is a folder here; a read-only home does the
// same) are told, in a box that names the file, not lost in silence.
TEST_F(QtSettingsTest, SettingsThatCannotBeSavedAreToldNamingTheirFile) {
  QSettings& good = Stored("");
  EXPECT_TRUE(SaveSettings(good, *latin, kDefaultCodePage));
  file = folder.Name("Quillory.conf");
  std::filesystem::create_directory(file);
  QSettings blocked(QString::fromStdString(file), QSettings::IniFormat);
  CopyBounded(g_formatText, "%3 - %2", kFormatTextSize);
  ASSERT_FALSE(SaveSettings(blocked, *latin, kDefaultCodePage));

  QString shown;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    shown = box->text();
    box->accept();
  });
  ReportUnsavedSettings(nullptr, blocked);
  EXPECT_NE(shown.toStdString().find(file), std::string::npos) << shown.toStdString();
}

// The window's own settings: read beside the version only, each falling back alone, and
// written back as read.
TEST_F(QtSettingsTest, KeepsTheSubfoldersToggleAndTheWindowsPlace) {
  struct Case {
    const char* text;
    bool subfolders;
    bool geometry;
  } cases[] = {
      {"[General]\nVersion=800\nSubfolders=true\nGeometry=@ByteArray(abc)\n", true, true},
      {"[General]\nVersion=799\nSubfolders=true\nGeometry=@ByteArray(abc)\n", false, false},
      {"[General]\nVersion=800\nSubfolders=yes\nGeometry=abc\n", false, false},
      {"[General]\nVersion=800\nSubfolders=true, false\n", false, false},
      {"[General]\nVersion=800\n", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    QSettings& stored = Stored(c.text);
    EXPECT_EQ(SubfoldersSetting(stored), c.subfolders);
    EXPECT_EQ(GeometrySetting(stored), c.geometry ? QByteArray("abc") : QByteArray());
  }
  QSettings& stored = Stored("");
  SetWindowSettings(stored, true, QByteArray("\x01\x02place", 7));
  EXPECT_TRUE(SaveSettings(stored, *latin, kDefaultCodePage));
  QSettings reread(QString::fromStdString(file), QSettings::IniFormat);
  EXPECT_TRUE(SubfoldersSetting(reread));
  EXPECT_EQ(GeometrySetting(reread), QByteArray("\x01\x02place", 7));
}

// The manual pages name the file the window keeps its settings in, as the user's shell
// spells it.
// The filing settings: "true" turns each on; anything else, or nothing, leaves it off.
TEST_F(QtSettingsTest, KeepsTheFilingSettings) {
  FilingOptions read = FilingSetting(Stored("[General]\nCompanions=true\nPlaylist=yes\n"));
  EXPECT_TRUE(read.companions);
  EXPECT_FALSE(read.playlist);
  EXPECT_FALSE(FilingSetting(Stored("")).companions);
  SaveFilingSettings(*settings, {false, true});
  settings->sync();
  read = FilingSetting(Stored(ReadFile(file)));
  EXPECT_FALSE(read.companions);
  EXPECT_TRUE(read.playlist);
}

TEST(QtSettingsFile, IsTheOneTheManualPagesName) {
  QSettings settings(kSettingsOrganization, kSettingsApplication);
  std::string file = settings.fileName().toStdString();
  std::string config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString();
  ASSERT_EQ(file.rfind(config + "/", 0), 0u) << file;
  std::string inConfig = file.substr(config.size());
  for (const char* page : {QUILLORY_MANPAGE, QUILLORY_GUI_MANPAGE}) {
    std::stringstream in;
    in << std::ifstream(page).rdbuf();
    const std::string roff = in.str();
    std::string text;  // without the font changes and the zero-width escapes
    for (std::size_t i = 0; i < roff.size(); ++i) {
      if (roff.compare(i, 2, "\\&") == 0) {
        i += 1;
      } else if (roff.compare(i, 2, "\\f") == 0) {
        i += 2;
      } else {
        text += roff[i];
      }
    }
    ASSERT_FALSE(text.empty()) << page;
    EXPECT_NE(text.find("$XDG_CONFIG_HOME" + inConfig), std::string::npos) << page;
    EXPECT_NE(text.find("~/.config" + inConfig), std::string::npos) << page;
  }
}

}  // namespace
