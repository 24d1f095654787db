#pragma once

// The real SPC files beside the project (QUILLORY_SAMPLES_DIR, ../shared/samples), which a
// checkout on its own lacks: the tests that read them are skipped there, saying why.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// Empty where the samples folder is; else why a test that reads it is skipped.
inline std::string MissingSamples() {
  std::error_code error;
  if (std::filesystem::is_directory(QUILLORY_SAMPLES_DIR, error)) return "";
  return std::string("no samples folder ") + QUILLORY_SAMPLES_DIR + " beside the checkout";
}

// In a test's body or its fixture's SetUp.
#define SKIP_WITHOUT_SAMPLES()                                                   \
  if (const std::string missing = MissingSamples(); !missing.empty()) GTEST_SKIP() << missing
