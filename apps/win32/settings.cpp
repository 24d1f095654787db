/*
 * Keeps g_formatText in the registry between runs, beside a version number.
 */
#include "apps/win32/settings.h"

#include "format/format_new_name.h"
#include "format/strings.h"
#include "core/renamer_dialog.h"

namespace quillory {

void LoadSettings(RegistryKey& key, const char* keyPath) {
  // Emptied first, so a missing key or another version ends at the default below.
  g_formatText[0] = '\0';
  if (key.OpenForReading(keyPath)) {
    // A missing version reads as 0, not 800; the equal bounds turn clamping off.
    if (key.ReadInt("Version", 0, 0, 0) == kSettingsVersion) {
      key.ReadString("Format", g_formatText, kFormatTextSize, kDefaultFormat);
    }
    key.Close();
  }
  if (g_formatText[0] == '\0') CopyString(g_formatText, kDefaultFormat);
}

void SaveSettings(RegistryKey& key, const char* keyPath) {
  if (!key.OpenForWriting(keyPath)) return;
  key.WriteDword("Version", kSettingsVersion);
  key.WriteString("Format", g_formatText);
  key.Close();
}

}  // namespace quillory
