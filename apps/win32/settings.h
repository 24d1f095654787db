#pragma once

#include <cstdint>

#include "apps/win32/registry_key.h"

namespace quillory {

inline constexpr char kSettingsKeyPath[] = "Software\\Orrindel\\Quillory";
// The stored format is used only beside exactly this version.
inline constexpr int32_t kSettingsVersion = 800;

// Fills g_formatText from the key, or with the default format when the key is missing,
// the version is not ours, or the stored format is missing, empty or too long.
void LoadSettings(RegistryKey& key, const char* keyPath);

// Writes the version and g_formatText, creating the key; failures are ignored.
void SaveSettings(RegistryKey& key, const char* keyPath);

}  // namespace quillory
