/*
 * Turns stored settings into view options and back, and checks the text of the replacements.
 * Reading goes value by value, so one unusable entry falls back to its default without touching
 * the others. ParseReplacements serves the stored list as well as typed text, so both meet the
 * same rule.
 */
#include "apps/qt/view_options.h"

namespace quillory {

namespace {

constexpr char kShowNotSpcKey[] = "ShowNotSpc";
constexpr char kShowFoldersKey[] = "ShowFolders";
constexpr char kLastFolderKey[] = "LastFolder";
constexpr char kOnConflictKey[] = "OnConflict";
constexpr char kReplaceKey[] = "Replace";
constexpr char kFoldersKey[] = "Folders";
constexpr char kIntoKey[] = "Into";

// "false" as the file holds it (or as this process wrote it) turns a setting off.
bool TrueUnlessFalse(QSettings& settings, const char* key) {
  // A missing key gives an invalid QVariant, which is neither type tested here and so counts as
  // true.
  QVariant value = settings.value(key);
  if (value.typeId() == QMetaType::Bool) return value.toBool();
  return !(value.typeId() == QMetaType::QString && value.toString() == QStringLiteral("false"));
}

}  // namespace

bool ParseReplacements(const QString& text, QStringList& pairs, int& badLine) {
  pairs.clear();
  const QStringList lines = text.split('\n');
  for (int i = 0; i < lines.size(); ++i) {
    if (lines[i].trimmed().isEmpty()) continue;
    // Covers both -1, no '=' at all, and 0, nothing in front of it; "a=" passes, as an empty right
    // side is allowed.
    if (lines[i].indexOf('=') <= 0) {
      // Counted from 1 with blank lines included: "a=b", a blank line, then "c" gives 3. The pairs
      // found before it stay in the list.
      badLine = i + 1;
      return false;
    }
    pairs.push_back(lines[i]);
  }
  return true;
}

ViewOptions ViewSetting(QSettings& settings) {
  ViewOptions options;
  options.showNotSpc = TrueUnlessFalse(settings, kShowNotSpcKey);
  options.showFolderColumn = TrueUnlessFalse(settings, kShowFoldersKey);
  QVariant folder = settings.value(kLastFolderKey);
  if (folder.typeId() == QMetaType::QString) options.lastFolder = folder.toString();
  // Any other text, or none, means the clashes are not numbered.
  options.numberClashes = settings.value(kOnConflictKey).toString() == QStringLiteral("suffix");
  QVariant folders = settings.value(kFoldersKey);
  options.folders = folders.typeId() == QMetaType::Bool ? folders.toBool() : folders.toString() == QStringLiteral("true");
  // A folder named from the root alone: a relative one would file the files below
  // wherever the window happens to be started.
  QString into = settings.value(kIntoKey).toString();
  if (into.startsWith('/')) options.into = into;
  int badLine = 0;
  QStringList pairs;
  // Joined into lines to pass through the same check. One bad pair drops the whole stored list,
  // which is why the pairs go into a local list first.
  if (ParseReplacements(settings.value(kReplaceKey).toStringList().join('\n'), pairs, badLine)) {
    options.replacements = pairs;
  }
  return options;
}

void SaveViewSettings(QSettings& settings, const ViewOptions& options) {
  settings.setValue(kShowNotSpcKey, options.showNotSpc);
  settings.setValue(kShowFoldersKey, options.showFolderColumn);
  settings.setValue(kLastFolderKey, options.lastFolder);
  settings.setValue(kOnConflictKey, options.numberClashes ? QStringLiteral("suffix") : QStringLiteral("skip"));
  settings.setValue(kReplaceKey, options.replacements);
  settings.setValue(kFoldersKey, options.folders);
  settings.setValue(kIntoKey, options.into);
}

}  // namespace quillory
