/*
 * Turns the stored settings into values the window can start with, and writes them back when it
 * has closed. Each reader checks the stored version first and falls back to a default when the
 * version, type or content does not suit. The format travels through the global g_formatText,
 * converted between Unicode and the engine's code page by the caller's codec. SetWindowSettings
 * only sets values, so SaveSettings must follow it to sync them and report failure.
 */
#include "apps/qt/qt_settings.h"

#include <QMessageBox>

#include "format/format_new_name.h"
#include "format/strings.h"
#include "system/platform.h"
#include "system/posix/code_page_codec.h"
#include "apps/qt/qt_text.h"
#include "core/renamer_dialog.h"

namespace quillory {

namespace {

constexpr int kSettingsVersion = 800;
constexpr char kVersionKey[] = "Version";
constexpr char kFormatKey[] = "Format";
constexpr char kEncodingKey[] = "Encoding";
constexpr char kSubfoldersKey[] = "Subfolders";
constexpr char kGeometryKey[] = "Geometry";

bool IsOurVersion(QSettings& settings) {
  bool isNumber = false;
  // Going through text accepts both a number set by this process and the string read from the
  // file; a missing key gives empty text, which is no number.
  int version = settings.value(kVersionKey).toString().toInt(&isNumber);
  return isNumber && version == kSettingsVersion;
}

// A value that is text and nothing else (a list, say, is unreadable here).
bool ReadText(QSettings& settings, const char* key, QString& text) {
  QVariant value = settings.value(key);
  // A missing key fails here too, as its value has no type, and `text` stays untouched.
  if (value.typeId() != QMetaType::QString) return false;
  text = value.toString();
  return true;
}

}  // namespace

std::string CodePageSetting(QSettings& settings) {
  QString name;
  if (IsOurVersion(settings) && ReadText(settings, kEncodingKey, name) && !name.isEmpty()) {
    std::string codePage = name.toStdString();
    // The codec is opened only to prove that the name works, then dropped; the name is returned as
    // stored.
    if (OpenCodePageCodec(EngineCodePage(codePage).c_str()) != nullptr) return codePage;
  }
  return kAutoEncoding;
}

void LoadFormatSetting(QSettings& settings, NameCodec& codec) {
  g_formatText[0] = '\0';
  QString format;
  if (IsOurVersion(settings) && ReadText(settings, kFormatKey, format)) {
    std::string engineFormat = FromQString(codec, format);
    // Leaves room for the final NUL: with a 64-byte buffer, 63 bytes are taken, while 64 are
    // refused whole rather than cut.
    if (engineFormat.size() < static_cast<std::size_t>(kFormatTextSize)) {
      CopyBounded(g_formatText, engineFormat.c_str(), kFormatTextSize);
    }
  }
  if (g_formatText[0] == '\0') CopyString(g_formatText, kDefaultFormat);
}

bool SaveSettings(QSettings& settings, NameCodec& codec, const std::string& codePage) {
  settings.setValue(kVersionKey, kSettingsVersion);
  // The codec must be for the code page g_formatText is in, or its non-ASCII characters are stored
  // wrongly.
  settings.setValue(kFormatKey, ToQString(codec, g_formatText));
  settings.setValue(kEncodingKey, QString::fromStdString(codePage));
  settings.sync();
  return settings.status() == QSettings::NoError;
}

void ReportUnsavedSettings(QWidget* parent, const QSettings& settings) {
  QMessageBox::warning(parent, QStringLiteral("Quillory"),
                       QStringLiteral("The settings could not be saved to %1: the rename format "
                                      "typed will not be there next time.")
                           .arg(settings.fileName()));
}

// "true" as the file holds it, or as this process wrote it a moment ago.
bool SubfoldersSetting(QSettings& settings) {
  if (!IsOurVersion(settings)) return false;
  QVariant value = settings.value(kSubfoldersKey);
  if (value.typeId() == QMetaType::Bool) return value.toBool();
  return value.typeId() == QMetaType::QString && value.toString() == QStringLiteral("true");
}

QByteArray GeometrySetting(QSettings& settings) {
  if (!IsOurVersion(settings)) return {};
  QVariant value = settings.value(kGeometryKey);
  return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}

void SetWindowSettings(QSettings& settings, bool subfolders, const QByteArray& geometry) {
  settings.setValue(kSubfoldersKey, subfolders);
  settings.setValue(kGeometryKey, geometry);
}

}  // namespace quillory
