#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/core/spc_files.h"
#include "core/file_list.h"
#include "core/memory_ports.h"
#include "core/rename_all.h"

using namespace quillory;

// A mover for the portable tests; the real no-replace proof is in the POSIX mover's tests.
class TestMover : public FileMover {
 public:
  MoveError Move(const char* fromFullName, const char* toFullName) override;
};

// Every move the renaming tried.
class MoveLog : public RenameObserver {
 public:
  struct Move {
    std::string from;
    std::string newName;
    MoveError error;
  };
  void OnMove(const SpcTag& entry, const char* newName, MoveError error) override;

  std::vector<Move> moves;
};

// The dialog's ports in memory, over a temporary folder; the file list is freed after.
class RenamerTest : public ::testing::Test {
 protected:
  void TearDown() override { FreeFileList(); }

  void DropFiles(const std::vector<std::string>& fullNames);
  void Preview(const std::string& format);
  void Rename();
  // Writes an SPC file into the folder and returns its full name.
  std::string AddSpc(const std::string& fileName, const SpcText& text);
  // A new folder inside the temporary one whose full name with its separator has `length`
  // characters.
  std::filesystem::path FolderOfLength(std::size_t length);
  std::vector<std::string> Column0() const;
  std::vector<std::string> Column1() const;

  TempFolder folder;
  MemoryNameTable table;
  MemoryFormatBox formatBox;
  MemoryRenameButton button;
  SameNameCodec codec;
  TestMover mover;
  MoveLog log;
  // What the drop and the renaming use; a platform's tests point these at its own.
  NameCodec* codecInUse = &codec;
  FileMover* moverInUse = &mover;
};
