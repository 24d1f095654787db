// Loading and saving the format, over a test key of its own (the program's real key is
// proven by running the program itself).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "apps/win32/registry_key.h"
#include "apps/win32/settings.h"
#include "format/format_new_name.h"
#include "tests/apps/win32/registry_fixture.h"
#include "core/renamer_dialog.h"

namespace {
using namespace quillory;

using SettingsTest = RegistryTest;

// Checks that a format survives the trip between g_formatText and the registry only beside a
// version of 800. A table of raw registry values drives LoadSettings, with kDefaultFormat expected
// wherever the version or the format is refused. Two more tests run SaveSettings, read the stored
// types and bytes back, and load again. The tests share the global g_formatText, so each sets or
// overwrites it before relying on it.
struct LoadCase {
  const char* what;
  bool createKey;
  DWORD versionType;
  std::string version;  // raw bytes; empty: not stored
  DWORD formatType;
  std::string format;   // raw bytes; empty: not stored
  std::string expected;
};

// Gives the value's bytes as they lie in memory, which on Windows is lowest byte first: 800 is
// 0x320, so 20 03 00 00. The row with a version of 2 bytes holds just the first two of these and
// is refused.
std::string Le32(uint32_t value) {
  std::string bytes(4, '\0');
  std::memcpy(bytes.data(), &value, 4);
  return bytes;
}

// The size of a REG_SZ value counts its NUL, so it is added here. Sz("") is therefore one byte
// long and does get stored, unlike an empty string in LoadCase.
std::string Sz(const std::string& text) { return text + '\0'; }

TEST_F(SettingsTest, LoadTakesTheStoredFormatOnlyBesideItsVersion) {
  // With its NUL this makes 64 bytes, the longest format the table expects back; one character
  // more gives the default.
  const std::string s63(63, 'a');
  const LoadCase cases[] = {
      {"no key", false, 0, "", 0, "", kDefaultFormat},
      {"empty key", true, 0, "", 0, "", kDefaultFormat},
      {"version 800", true, REG_DWORD, Le32(800), REG_SZ, Sz("%2 x"), "%2 x"},
      {"version 799", true, REG_DWORD, Le32(799), REG_SZ, Sz("%2 x"), kDefaultFormat},
      {"version 801", true, REG_DWORD, Le32(801), REG_SZ, Sz("%2 x"), kDefaultFormat},
      {"version of 2 bytes", true, REG_BINARY, std::string("\x20\x03", 2), REG_SZ, Sz("%2 x"),
       kDefaultFormat},
      {"version as 4 binary bytes", true, REG_BINARY, Le32(800), REG_SZ, Sz("%2 x"), "%2 x"},
      {"no format", true, REG_DWORD, Le32(800), 0, "", kDefaultFormat},
      {"63 characters", true, REG_DWORD, Le32(800), REG_SZ, Sz(s63), s63},
      {"64 characters", true, REG_DWORD, Le32(800), REG_SZ, Sz(s63 + "b"), kDefaultFormat},
      {"empty format", true, REG_DWORD, Le32(800), REG_SZ, Sz(""), kDefaultFormat},
      {"format without its NUL", true, REG_DWORD, Le32(800), REG_SZ, "%9 %2", "%9 %2"},
      // Of another type, a format is no text: as if it were missing.
      {"format as a number", true, REG_DWORD, Le32(800), REG_DWORD, Le32(0x32250000), kDefaultFormat},
      {"format as binary bytes", true, REG_DWORD, Le32(800), REG_BINARY, std::string("%2\x01\x02\x03", 5),
       kDefaultFormat},
      {"format as a list", true, REG_DWORD, Le32(800), REG_MULTI_SZ, std::string("%2\0%3\0\0", 7), kDefaultFormat},
      {"format to expand", true, REG_DWORD, Le32(800), REG_EXPAND_SZ, Sz("%2"), kDefaultFormat},
  };
  for (const LoadCase& c : cases) {
    // Called by hand between rows, as no row may see values stored by the one before.
    TearDown();
    // A value that is neither Version nor Format, so the key exists while both are absent.
    if (c.createKey) StoreDword("Other", 0);
    if (!c.version.empty()) Store("Version", c.versionType, c.version.data(), static_cast<DWORD>(c.version.size()));
    if (!c.format.empty()) Store("Format", c.formatType, c.format.data(), static_cast<DWORD>(c.format.size()));
    // A load that left the buffer untouched would show up as this text instead of the default.
    std::strcpy(g_formatText, "left over");

    RegistryKey key;
    LoadSettings(key, path.c_str());
    EXPECT_EQ(std::string(g_formatText), c.expected) << c.what;
  }
}

TEST_F(SettingsTest, SaveWritesTheVersionAndTheFormatCreatingTheKey) {
  // The empty format must be written too, as a single NUL byte, and not be skipped.
  for (const char* format : {"%2 - %3", ""}) {
    TearDown();
    std::strcpy(g_formatText, format);
    RegistryKey key;
    SaveSettings(key, path.c_str());

    DWORD type = 0;
    std::string bytes;
    ASSERT_TRUE(Query("Version", &type, &bytes));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(bytes, Le32(800));
    ASSERT_TRUE(Query("Format", &type, &bytes));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(bytes, Sz(format));
  }
}

TEST_F(SettingsTest, SaveOverwritesAnIgnoredFormatAndTheNextLoadTakesIt) {
  StoreDword("Version", 799);
  StoreText("Format", "%2 old");
  RegistryKey key;
  LoadSettings(key, path.c_str());
  ASSERT_STREQ(g_formatText, kDefaultFormat);
  SaveSettings(key, path.c_str());
  // Emptied so that the default found next must come from the second load.
  std::strcpy(g_formatText, "");
  LoadSettings(key, path.c_str());
  EXPECT_STREQ(g_formatText, kDefaultFormat);
  DWORD type = 0;
  std::string bytes;
  ASSERT_TRUE(Query("Version", &type, &bytes));
  // A refused load would also give the default, so the stored version shows that the save replaced
  // 799.
  EXPECT_EQ(bytes, Le32(800));
}

}  // namespace
