/*
 * Checks RegistryKey against the real registry, under a key that belongs to the running test. The
 * read tests put raw bytes there with the fixture's Store functions and read them back through the
 * class; the write tests go the other way and inspect the result with Query or KeyExists. Neither
 * direction therefore relies on the class to confirm itself. The test's key does not exist until
 * something is stored or opened for writing, so the read tests store a value before they open.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "apps/win32/registry_key.h"
#include "tests/apps/win32/registry_fixture.h"

namespace {
using namespace quillory;

using RegistryKeyTest = RegistryTest;

struct IntCase {
  const char* what;
  DWORD type;
  std::string bytes;  // stored as they are
  // Equal bounds switch the range off, whatever their value: 12 with 3 and 3 stays 12.
  int32_t defaultValue, minimum, maximum;
  int32_t expected;
};

// The value's bytes as they lie in memory, low byte first on Windows: 800 is 0x320 and gives 20 03
// 00 00.
std::string Le32(int32_t value) {
  std::string bytes(4, '\0');
  std::memcpy(bytes.data(), &value, 4);
  return bytes;
}

TEST_F(RegistryKeyTest, ReadIntTakesAny4ByteValueAndAppliesTheRange) {
  // Size decides and type does not: four bytes of any type are an integer, any other size gives
  // the default. "abc" with its NUL is 61 62 63 00, read as 0x00636261. With minimum 9 and maximum
  // 1 the upper bound wins: 3 is raised to 9, then lowered to 1. The default skips the range, so
  // 42 passes 1..9.
  const IntCase cases[] = {
      {"equal bounds: as stored", REG_DWORD, Le32(800), 0, 0, 0, 800},
      {"equal bounds: negative as stored", REG_DWORD, Le32(-5), 0, 0, 0, -5},
      {"equal bounds other than 0", REG_DWORD, Le32(12), 0, 3, 3, 12},
      {"within 1..9", REG_DWORD, Le32(5), 0, 1, 9, 5},
      {"0 raised to 1", REG_DWORD, Le32(0), 0, 1, 9, 1},
      {"10 lowered to 9", REG_DWORD, Le32(10), 0, 1, 9, 9},
      {"-5 raised to 1", REG_DWORD, Le32(-5), 0, 1, 9, 1},
      {"minimum above maximum: the maximum", REG_DWORD, Le32(3), 0, 9, 1, 1},
      {"a 3-character string is 4 bytes", REG_SZ, std::string("abc", 4), 0, 0, 0, 0x00636261},
      {"4 binary bytes", REG_BINARY, std::string("\x01\x02\x00\x80", 4), 0, 0, 0,
       static_cast<int32_t>(0x80000201u)},
      {"2 bytes: the default", REG_BINARY, std::string("\x20\x03", 2), 7, 0, 0, 7},
      {"8 bytes: the default", REG_QWORD, std::string(8, '\x01'), 7, 0, 0, 7},
      {"default unclamped", REG_BINARY, std::string("\x20\x03", 2), 42, 1, 9, 42},
  };
  for (const IntCase& c : cases) {
    // Each case replaces the same value, type included, so no case sees the bytes of the one
    // before.
    Store("Value", c.type, c.bytes.data(), static_cast<DWORD>(c.bytes.size()));
    RegistryKey key;
    ASSERT_TRUE(key.OpenForReading(path.c_str()));
    EXPECT_EQ(key.ReadInt("Value", c.defaultValue, c.minimum, c.maximum), c.expected) << c.what;
  }
}

TEST_F(RegistryKeyTest, ReadIntOfAMissingValueIsTheDefaultUnclamped) {
  // Makes the key exist, so that the open succeeds and only the value is missing.
  StoreDword("Other", 1);
  RegistryKey key;
  ASSERT_TRUE(key.OpenForReading(path.c_str()));
  EXPECT_EQ(key.ReadInt("Missing", -20, 1, 9), -20);
  EXPECT_EQ(key.ReadInt("Missing", 0, 0, 0), 0);
}

TEST_F(RegistryKeyTest, ReadStringFitsTheBufferOrGivesTheDefault) {
  // 63 characters and the NUL fill the 64-byte buffer exactly; one more character makes 65 bytes
  // and no longer fits. The result counts the NUL, and 0 tells that the default was given.
  StoreText("Fits", std::string(63, 'a'));
  StoreText("TooLong", std::string(64, 'b'));
  RegistryKey key;
  ASSERT_TRUE(key.OpenForReading(path.c_str()));

  char buffer[64];
  EXPECT_EQ(key.ReadString("Fits", buffer, sizeof(buffer), "default"), 64);
  EXPECT_EQ(std::string(buffer), std::string(63, 'a'));

  // The filler rules out a pass on text left by the previous read, and shows that the default
  // arrives with its NUL.
  std::memset(buffer, 'x', sizeof(buffer));
  EXPECT_EQ(key.ReadString("TooLong", buffer, sizeof(buffer), "default"), 0);
  EXPECT_STREQ(buffer, "default");

  std::memset(buffer, 'x', sizeof(buffer));
  EXPECT_EQ(key.ReadString("Missing", buffer, sizeof(buffer), ""), 0);
  EXPECT_STREQ(buffer, "");
}

TEST_F(RegistryKeyTest, ReadStringTerminatesAValueStoredWithoutItsNul) {
  // Seven characters and a size of 7, so the NUL is not stored; the reader has to put it at
  // buffer[7], where the filler has an 'x'.
  Store("Short", REG_SZ, "%2 - %3", 7);
  Store("Full", REG_SZ, std::string(64, 'c').data(), 64);
  RegistryKey key;
  ASSERT_TRUE(key.OpenForReading(path.c_str()));

  char buffer[64];
  std::memset(buffer, 'x', sizeof(buffer));
  key.ReadString("Short", buffer, sizeof(buffer), "default");
  EXPECT_STREQ(buffer, "%2 - %3");

  // Exactly the buffer's size: a system that hands it over unterminated gets it ended at
  // the buffer's last byte; one that wants room for a NUL fails the query.
  std::memset(buffer, 'x', sizeof(buffer));
  int32_t size = key.ReadString("Full", buffer, sizeof(buffer), "default");
  // Ending the text at byte 63 costs the last 'c', hence 63 of the 64.
  EXPECT_EQ(std::string(buffer), size == 0 ? std::string("default") : std::string(63, 'c'));
}

TEST_F(RegistryKeyTest, WritesStoreTheirTypesAndSizes) {
  RegistryKey key;
  ASSERT_TRUE(key.OpenForWriting(path.c_str()));
  EXPECT_EQ(key.WriteDword("Version", 800), ERROR_SUCCESS);
  EXPECT_EQ(key.WriteString("Format", "%2"), ERROR_SUCCESS);
  EXPECT_EQ(key.WriteString("Empty", ""), ERROR_SUCCESS);
  key.Close();

  DWORD type = 0;
  std::string bytes;
  ASSERT_TRUE(Query("Version", &type, &bytes));
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(bytes, Le32(800));
  ASSERT_TRUE(Query("Format", &type, &bytes));
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  // The explicit length keeps the literal's NUL in the expected bytes; a plain "%2" would compare
  // as two.
  EXPECT_EQ(bytes, std::string("%2", 3)) << "with its NUL";
  ASSERT_TRUE(Query("Empty", &type, &bytes));
  EXPECT_EQ(bytes, std::string(1, '\0'));
}

TEST_F(RegistryKeyTest, OpenForWritingCreatesEveryMissingKeyOfThePath) {
  std::string deep = path + "\\one\\two\\three";
  // Nothing was stored, so the test's own key is missing as well as the three below it.
  ASSERT_FALSE(KeyExists(path));
  RegistryKey key;
  EXPECT_FALSE(key.OpenForReading(deep.c_str()));
  ASSERT_TRUE(key.OpenForWriting(deep.c_str()));
  EXPECT_EQ(key.WriteDword("Version", 1), ERROR_SUCCESS);
  EXPECT_TRUE(KeyExists(deep));
  ASSERT_TRUE(key.OpenForWriting(deep.c_str())) << "and opens one that exists";
}

TEST_F(RegistryKeyTest, AKeyOpenedForReadingTakesNoWrites) {
  StoreDword("Version", 800);
  RegistryKey key;
  ASSERT_TRUE(key.OpenForReading(path.c_str()));
  // Any error code will do; the read below shows that the refused write left 800 in place.
  EXPECT_NE(key.WriteDword("Version", 1), ERROR_SUCCESS);
  EXPECT_EQ(key.ReadInt("Version", 0, 0, 0), 800);
}

TEST_F(RegistryKeyTest, AFailedOpenOrACloseLeavesNoKeyOpen) {
  StoreDword("Version", 800);
  RegistryKey key;
  ASSERT_TRUE(key.OpenForReading(path.c_str()));
  EXPECT_FALSE(key.OpenForReading((path + "\\missing").c_str()));
  // The stored 800 would come back if the first key were still open; -1 can only be the default.
  EXPECT_EQ(key.ReadInt("Version", -1, 0, 0), -1) << "the earlier key was closed";

  ASSERT_TRUE(key.OpenForReading(path.c_str()));
  key.Close();
  // Closing twice is allowed, and reads afterwards still give their defaults.
  key.Close();
  EXPECT_EQ(key.ReadInt("Version", -1, 0, 0), -1);
  char buffer[8];
  EXPECT_EQ(key.ReadString("Version", buffer, sizeof(buffer), "none"), 0);
  EXPECT_STREQ(buffer, "none");
}

}  // namespace
