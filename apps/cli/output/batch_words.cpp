#include "apps/cli/output/batch_words.h"

namespace quillory {

std::string MovesInWords(const BatchSummary& summary) {
  std::string words = std::to_string(summary.moved) + " moved";
  if (summary.untold != 0) words += ", " + std::to_string(summary.untold) + " not recorded as done";
  // A set's members are told apart from the other made files (playlists).
  if (summary.unpacked != 0) words += ", " + std::to_string(summary.unpacked) + " unpacked";
  if (summary.made > summary.unpacked) words += ", " + std::to_string(summary.made - summary.unpacked) + " made";
  return words;
}

}  // namespace quillory
