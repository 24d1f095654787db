/*
 * Pairs a code page codec with a mover that is made only once the codec has opened; an empty
 * encoding opens kDefaultCodePage.
 */
#include <unistd.h>

#include "cli/platform.h"
#include "platform/posix/code_page_codec.h"
#include "platform/posix/no_replace_mover.h"

std::unique_ptr<Platform> MakePlatform(const std::string& encoding) {
  auto platform = std::make_unique<Platform>();
  platform->codec = OpenCodePageCodec(encoding.empty() ? kDefaultCodePage : encoding.c_str());
  if (!platform->codec) return nullptr;
  platform->mover = std::make_unique<NoReplaceMover>();
  return platform;
}

bool IsStandardErrorTerminal() { return isatty(STDERR_FILENO) == 1; }
