#pragma once

#include <memory>
#include <string>

#include "ui/ports.h"

// What the command line needs of the system it runs on; one source file per platform.
struct Platform {
  std::unique_ptr<NameCodec> codec;
  std::unique_ptr<FileMover> mover;
};

// Null when `encoding` names no code page known here; an empty name is the default.
std::unique_ptr<Platform> MakePlatform(const std::string& encoding);

bool IsStandardErrorTerminal();
