#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

// A key of its own below HKEY_CURRENT_USER for each test, removed with everything in it.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Stores raw bytes of any type under the test's key, as another program might.
  void Store(const char* name, DWORD type, const void* bytes, DWORD size);
  void StoreDword(const char* name, DWORD value) { Store(name, REG_DWORD, &value, sizeof(value)); }
  void StoreText(const char* name, const std::string& text) {
    Store(name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
  }
  // The stored value exactly as the registry holds it; false when it is missing.
  bool Query(const char* name, DWORD* type, std::string* bytes);
  bool KeyExists(const std::string& path);

  std::string path;  // below HKEY_CURRENT_USER
};
