#pragma once

// The real files beside the project (QUILLORY_SAMPLES_DIR, ../shared/samples, and the sets
// beside it), which a checkout on its own lacks: the tests that read them are skipped there,
// saying why.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// Empty where `folder` is; else why a test that reads it is skipped.
inline std::string MissingFolder(const std::string& folder) {
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return "";
  return "no folder " + std::filesystem::path(folder).lexically_normal().string() + " beside the checkout";
}

// In a test's body or its fixture's SetUp.
#define SKIP_WITHOUT_FOLDER(folder) \
  if (const std::string missing = MissingFolder(folder); !missing.empty()) GTEST_SKIP() << missing
#define SKIP_WITHOUT_SAMPLES() SKIP_WITHOUT_FOLDER(QUILLORY_SAMPLES_DIR)
