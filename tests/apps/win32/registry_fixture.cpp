/*
 * Gives a registry test a randomly numbered key under one common root and works on it with plain
 * registry calls, apart from the class under test. SetUp only chooses the path; the key comes into
 * being with the first Store or the test's own writes. TearDown deletes that key's tree and leaves
 * the root.
 */
#include "tests/apps/win32/registry_fixture.h"

#include <random>

namespace {
constexpr char kTestsRoot[] = "Software\\QuilloryTests";
}

void RegistryTest::SetUp() {
  std::random_device random;
  path = std::string(kTestsRoot) + "\\" + std::to_string(random());
}

void RegistryTest::TearDown() {
  HKEY root;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kTestsRoot, 0, KEY_ALL_ACCESS, &root) != ERROR_SUCCESS) return;
  // sizeof counts the NUL, which here stands for the backslash: 22 + 1 skips the root and its
  // separator, leaving the number.
  RegDeleteTreeA(root, path.substr(sizeof(kTestsRoot)).c_str());
  RegCloseKey(root);
}

void RegistryTest::Store(const char* name, DWORD type, const void* bytes, DWORD size) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  // EXPECT rather than ASSERT, so a failure still reaches RegCloseKey.
  EXPECT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(bytes), size),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

bool RegistryTest::Query(const char* name, DWORD* type, std::string* bytes) {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return false;
  }
  // A value over 1024 bytes fails the query and reads as missing.
  char buffer[1024];
  DWORD size = sizeof(buffer);
  LONG result = RegQueryValueExA(key, name, nullptr, type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) return false;
  bytes->assign(buffer, size);
  return true;
}

bool RegistryTest::KeyExists(const std::string& keyPath) {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(key);
  return true;
}
