#include "apps/cli/output/batch_words.h"

std::string MovesInWords(const BatchSummary& summary) {
  std::string words = std::to_string(summary.moved) + " moved";
  if (summary.untold != 0) words += ", " + std::to_string(summary.untold) + " not recorded as done";
  if (summary.made != 0) words += ", " + std::to_string(summary.made) + " made";
  return words;
}
