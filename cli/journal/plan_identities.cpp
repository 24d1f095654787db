#include "cli/journal/plan_identities.h"

#include <algorithm>
#include <functional>
#include <system_error>
#include <thread>

namespace {

// Below this many files a thread costs more than it saves.
constexpr size_t kFilesPerWorker = 512;

void ReadRange(const std::vector<const std::string*>& paths, size_t begin, size_t end,
               std::vector<FileIdentity>& identities) {
  IdentityReader reader;
  for (size_t i = begin; i < end; ++i) identities[i] = reader.Of(*paths[i]);
}

}  // namespace

std::vector<FileIdentity> IdentitiesOf(const std::vector<const std::string*>& paths, int workers) {
  std::vector<FileIdentity> identities(paths.size());
  size_t count = std::clamp<size_t>(paths.size() / kFilesPerWorker, 1, std::max(workers, 1));
  // Neighbouring files share a folder: each worker takes one run of them.
  size_t share = (paths.size() + count - 1) / count;
  std::vector<std::thread> threads;
  size_t begin = 0;
  for (size_t i = 1; i < count; ++i, begin += share) {
    try {
      threads.emplace_back(ReadRange, std::cref(paths), begin, begin + share, std::ref(identities));
    } catch (const std::system_error&) {
      break;  // the caller's thread reads the rest
    }
  }
  ReadRange(paths, begin, paths.size(), identities);
  for (std::thread& thread : threads) thread.join();
  return identities;
}
