#include <QApplication>
#include <QSettings>

#include "system/posix/code_page_codec.h"
#include "system/posix/no_replace_mover.h"
#include "apps/qt/qt_settings.h"
#include "apps/qt/renamer_window.h"
#include "apps/qt/tidy_settings.h"

// Load the settings, run the window until it is closed, save the settings (a box says so
// when they cannot be). The command line is not used.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QSettings settings(kSettingsOrganization, kSettingsApplication);
  std::string codePage = CodePageSetting(settings);
  auto codec = OpenCodePageCodec(codePage.c_str());
  auto loadCodec = OpenCodePageCodec(codePage.c_str());
  if (codec == nullptr || loadCodec == nullptr) return 1;  // iconv without Windows-1252
  LoadFormatSetting(settings, *codec);
  NoReplaceMover mover;
  TidyOptions tidy = TidySetting(settings);
  {
    RenamerWindow window(*codec, *loadCodec, mover);
    window.SetTidyOptions(tidy, codePage);
    window.show();
    application.exec();
    tidy = window.Tidy();
  }
  SaveTidySettings(settings, tidy);  // saved with the rest, whose sync tells whether all got out
  if (!SaveSettings(settings, *codec, codePage)) {
    ReportUnsavedSettings(nullptr, settings);
    return 1;
  }
  return 0;
}
