/*
 * Reads the tidy options from the settings and writes them back, all three as text. Reading starts
 * from the defaults and replaces them where the stored text is usable.
 */
#include "apps/qt/tidy_settings.h"

namespace quillory {

namespace {

constexpr char kTrimKey[] = "Trim";
constexpr char kPadKey[] = "Pad";
constexpr char kCaseKey[] = "Case";

// A missing key or a value of another type gives an empty text.
QString TextOf(QSettings& settings, const char* key) {
  QVariant value = settings.value(key);
  return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

}  // namespace

TidyOptions TidySetting(QSettings& settings) {
  TidyOptions options;
  options.trim = TextOf(settings, kTrimKey) == QStringLiteral("true");
  bool isNumber = false;
  // An empty text is no number either, so the default pad stays.
  int pad = TextOf(settings, kPadKey).toInt(&isNumber);
  if (isNumber && pad >= 0 && pad <= kMaxPad) options.pad = pad;
  TextCaseNamed(TextOf(settings, kCaseKey).toStdString(), options.textCase);
  return options;
}

void SaveTidySettings(QSettings& settings, const TidyOptions& options) {
  // Written as a word, not a bool: TextOf drops a value that is not a string, so a stored bool
  // true would read back as off.
  settings.setValue(kTrimKey, options.trim ? QStringLiteral("true") : QStringLiteral("false"));
  settings.setValue(kPadKey, QString::number(options.pad));
  settings.setValue(kCaseKey, QString::fromLatin1(TextCaseName(options.textCase)));
}

}  // namespace quillory
