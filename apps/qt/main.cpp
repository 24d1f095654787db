#include <QApplication>
#include <QSettings>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "system/platform.h"
#include "system/posix/code_page_codec.h"
#include "system/posix/no_replace_mover.h"
#include "apps/qt/gui_arguments.h"
#include "apps/qt/qt_settings.h"
#include "apps/qt/renamer_window.h"
#include "apps/qt/filing_settings.h"
#include "apps/qt/tidy_settings.h"

namespace quillory {

namespace {

std::string CurrentFolderName() {
  std::error_code error;
  return std::filesystem::current_path(error).string();
}

}  // namespace

}  // namespace quillory

using namespace quillory;

// Read the command line, load the settings, run the window until it is closed (with the
// files named opened as if dropped), save the settings (a box says so when they cannot be).
int main(int argc, char** argv) {
  GuiArguments arguments = ParseGuiArguments(std::vector<std::string>(argv + 1, argv + argc),
                                             CurrentFolderName());
  switch (arguments.action) {
    case GuiArguments::kHelp:
      std::fputs(GuiHelpText().c_str(), stdout);
      return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    case GuiArguments::kVersion:
      std::fputs(GuiVersionText().c_str(), stdout);
      return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    case GuiArguments::kWrong:
      std::fputs(GuiWrongText(arguments).c_str(), stderr);
      return 2;
    case GuiArguments::kRun:
      break;
  }
  // Qt is given no argument of ours: a file named "-style" is a file.
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  QSettings settings(kSettingsOrganization, kSettingsApplication);
  std::string codePage = CodePageSetting(settings);
  auto codec = OpenCodePageCodec(EngineCodePage(codePage).c_str());
  auto loadCodec = OpenCodePageCodec(EngineCodePage(codePage).c_str());
  if (codec == nullptr || loadCodec == nullptr) return 1;  // iconv without Windows-1252
  LoadFormatSetting(settings, *codec);
  NoReplaceMover mover;
  TidyOptions tidy = TidySetting(settings);
  FilingOptions filing = FilingSetting(settings);
  ViewOptions view = ViewSetting(settings);
  bool subfolders = false;
  QByteArray geometry;
  {
    RenamerWindow window(*codec, *loadCodec, mover, {codePage, SubfoldersSetting(settings)});
    window.SetTidyOptions(tidy, codePage);
    window.SetFilingOptions(filing);
    window.SetViewOptions(view);
    window.restoreGeometry(GeometrySetting(settings));
    window.show();
    window.OpenFiles(arguments.files);
    application.exec();
    tidy = window.Tidy();
    filing = window.Filing();
    view = window.View();
    codePage = window.CodePage();
    subfolders = window.Subfolders();
    geometry = window.saveGeometry();
  }
  // The format is the box's text in the code page chosen last.
  auto saveCodec = OpenCodePageCodec(EngineCodePage(codePage).c_str());
  SaveTidySettings(settings, tidy);  // saved with the rest, whose sync tells whether all got out
  SaveFilingSettings(settings, filing);
  SetWindowSettings(settings, subfolders, geometry);
  SaveViewSettings(settings, view);
  if (!SaveSettings(settings, saveCodec ? *saveCodec : *codec, codePage)) {
    ReportUnsavedSettings(nullptr, settings);
    return 1;
  }
  return 0;
}
