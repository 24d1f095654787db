#include "apps/qt/view_options.h"

namespace {

constexpr char kShowNotSpcKey[] = "ShowNotSpc";
constexpr char kShowFoldersKey[] = "ShowFolders";
constexpr char kLastFolderKey[] = "LastFolder";
constexpr char kOnConflictKey[] = "OnConflict";

// "false" as the file holds it (or as this process wrote it) turns a setting off.
bool TrueUnlessFalse(QSettings& settings, const char* key) {
  QVariant value = settings.value(key);
  if (value.typeId() == QMetaType::Bool) return value.toBool();
  return !(value.typeId() == QMetaType::QString && value.toString() == QStringLiteral("false"));
}

}  // namespace

ViewOptions ViewSetting(QSettings& settings) {
  ViewOptions options;
  options.showNotSpc = TrueUnlessFalse(settings, kShowNotSpcKey);
  options.showFolderColumn = TrueUnlessFalse(settings, kShowFoldersKey);
  QVariant folder = settings.value(kLastFolderKey);
  if (folder.typeId() == QMetaType::QString) options.lastFolder = folder.toString();
  options.numberClashes = settings.value(kOnConflictKey).toString() == QStringLiteral("suffix");
  return options;
}

void SaveViewSettings(QSettings& settings, const ViewOptions& options) {
  settings.setValue(kShowNotSpcKey, options.showNotSpc);
  settings.setValue(kShowFoldersKey, options.showFolderColumn);
  settings.setValue(kLastFolderKey, options.lastFolder);
  settings.setValue(kOnConflictKey, options.numberClashes ? QStringLiteral("suffix") : QStringLiteral("skip"));
}
