/*
 * Stores two switches as strings under fixed keys and reads them back; reading and writing must
 * agree on the spelling.
 */
#include "apps/qt/filing_settings.h"

namespace quillory {

namespace {

constexpr char kCompanionsKey[] = "Companions";
constexpr char kPlaylistKey[] = "Playlist";

bool IsTrue(QSettings& settings, const char* key) {
  QVariant value = settings.value(key);
  // Only a string counts: a missing key, a value held as a bool, or True with a capital reads as
  // false.
  return value.typeId() == QMetaType::QString && value.toString() == QStringLiteral("true");
}

QString FlagText(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace

FilingOptions FilingSetting(QSettings& settings) {
  return {IsTrue(settings, kCompanionsKey), IsTrue(settings, kPlaylistKey)};
}

void SaveFilingSettings(QSettings& settings, const FilingOptions& options) {
  settings.setValue(kCompanionsKey, FlagText(options.companions));
  settings.setValue(kPlaylistKey, FlagText(options.playlist));
}

}  // namespace quillory
