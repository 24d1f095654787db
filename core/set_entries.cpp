/*
 * Reads an archive's members into a chain of entries, or gives a single entry that tells why it
 * could not. ReadSetEntries fills one SetPlace, whose archive fields stay the same while its
 * member fields are overwritten on each pass, and makes an entry from it before loading the tag
 * from the same bytes. The chain is handed out only when the reader came to its end and gave at
 * least one member.
 */
#include "core/set_entries.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "system/file_contents.h"
#include "system/path.h"
#include "tags/spc_file.h"

namespace quillory {

namespace {

// "…/Chrono Trigger.rsn" gives "…/Chrono Trigger/"; a name that is only an extension keeps it.
std::string UnpackFolderOf(const std::string& archive) {
  std::size_t name = std::size_t(AfterLastSystemSeparator(archive.c_str()) - archive.c_str());
  std::size_t dot = archive.rfind('.');
  // A dot counts only behind the name's first character: "a.b/set" gives "a.b/set/", and ".rsn"
  // gives ".rsn/".
  std::size_t end = dot != std::string::npos && dot > name ? dot : archive.size();
  return archive.substr(0, end) + kFolderSeparator;
}

SpcTag* SetItself(EntryMemory& memory, SetPlace place, SetStatus status, const std::string& failedMember,
                  const std::string& engineArchive) {
  // The copied place may still hold the last member's index, name and size.
  place.memberIndex = -1;
  place.status = status;
  place.member = failedMember;
  place.size = 0;
  SpcTag* entry = NewSetEntry(memory, place, engineArchive);
  if (entry != nullptr) entry->source = SourceUnknown;
  return entry;
}

}  // namespace

SpcTag* ReadSetEntries(EntryMemory& memory, NameCodec& codec, const SpcTag& named) {
  const std::string archive = FileSystemNameOf(named);
  const std::string engineArchive = codec.ToEngine(archive);
  const std::string unpackFolder = UnpackFolderOf(archive);
  SetPlace place;
  place.archive = archive;
  place.unpackFolder = unpackFolder;
  // The length of the folder part, valid for every member's engine name too, since each begins
  // with engineArchive.
  place.engineFolder = std::size_t(AfterLastSeparator(engineArchive.c_str()) - engineArchive.c_str());
  SetReader reader(archive.c_str());
  SpcTag* head = nullptr;
  // The link to fill next: `head` at first, then the last entry's `next`.
  SpcTag** link = &head;
  SetMember member;
  std::vector<uint8_t> bytes;
  SetStatus status;
  for (int index = 0; (status = reader.Next(member)) == SetStatus::Ok; ++index) {
    // The failure stays in `status`, where the check after the loop finds it.
    if ((status = reader.Read(bytes)) != SetStatus::Ok) break;
    place.member = member.name;
    place.memberIndex = index;
    place.size = int64_t(bytes.size());
    place.hash = ContentHash(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // Zeroed first, or a member shorter than `start` would keep bytes of the one before.
    std::memset(place.start, 0, sizeof place.start);
    std::memcpy(place.start, bytes.data(), std::min(bytes.size(), sizeof place.start));
    std::string engineName = engineArchive + kFolderSeparator + codec.ToEngine(member.name);
    SpcTag* entry = NewSetEntry(memory, place, engineName);
    if (entry == nullptr) return nullptr;
    if (LoadSpcTagFromBytes(*entry, engineName.c_str(), bytes.data(), int64_t(bytes.size())) < SourceSpc) {
      // A member that does not load as an SPC stays in the chain and does not fail the set.
      entry->source = SourceUnknown;
    }
    *link = entry;
    link = &entry->next;
  }
  // A set read only in part gives nothing of it: its members' entries stay unlinked, to be
  // freed with the rest of the memory.
  if (status != SetStatus::End || head == nullptr) {
    return SetItself(memory, place, status, reader.FailedMember(), engineArchive);
  }
  return head;
}

}  // namespace quillory
