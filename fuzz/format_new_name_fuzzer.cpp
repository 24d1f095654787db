// Formats a record built from the input with a format from the input into a buffer of exactly
// the size passed, so AddressSanitizer sees any write outside it.
//
// Input: 4 bytes size, 2 bytes format length L, L format bytes, then the record's bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tags/tag_texts.h"
#include "format/format_new_name.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#include <unistd.h>
#define QUILLORY_HUGE_BUFFER 1
#endif

namespace {
using namespace quillory;

constexpr uint32_t kMaxRoom = 4096;  // largest heap buffer; larger sizes are folded below it
constexpr unsigned char kFill = 0x5A;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

struct Reader {
  const uint8_t* data;
  size_t left;

  size_t Take(void* dst, size_t count) {
    const size_t n = count < left ? count : left;
    if (n > 0) std::memcpy(dst, data, n);
    data += n;
    left -= n;
    return n;
  }
};

void Terminate(char* text, size_t capacity) { text[capacity - 1] = '\0'; }

SpcTag ReadRecord(Reader& in) {
  SpcTag tag;
  std::memset(&tag, 0, sizeof tag);
  in.Take(&tag, sizeof tag);
  tag.next = nullptr;
  ForEachTagText(tag, [](char* text, std::size_t size) { Terminate(text, size); });
  Terminate(tag.path, sizeof tag.path);
  return tag;
}

std::vector<char> ReadFormat(Reader& in) {
  uint8_t length[2] = {0, 0};
  in.Take(length, sizeof length);
  std::vector<char> raw(static_cast<size_t>(length[0] | length[1] << 8));
  raw.resize(in.Take(raw.data(), raw.size()));
  std::vector<char> format;
  for (char c : raw) {
    if (c != '\0') format.push_back(c);
  }
  format.push_back('\0');
  return format;
}

uint32_t RoomOf(int32_t size) {
  return size < 0 ? 0u - static_cast<uint32_t>(size) : static_cast<uint32_t>(size);
}

// A size whose buffer can be allocated: larger ones keep their sign and fold into range.
int32_t FoldSize(int32_t size) {
  const uint32_t room = RoomOf(size);
  if (room <= kMaxRoom) return size;
  const int32_t folded = static_cast<int32_t>(room % (kMaxRoom + 1));
  return size < 0 ? -folded : folded;
}

// `digits` asks for padded numbers (beyond the most a number may have, too), as the tidy
// options do; -1 formats as the plain format does.
void FormatIntoHeap(const SpcTag& tag, const char* format, int32_t size, int32_t digits = -1) {
  const uint32_t room = RoomOf(size);
  auto* out = static_cast<char*>(std::malloc(room));
  Check(out != nullptr || room == 0);
  if (room > 0) std::memset(out, kFill, room);
  const FormatResult result = digits < 0 ? FormatNewName(tag, out, format, size)
                                         : FormatNewName(tag, out, format, size, {&tag, digits});
  Check(result >= FormatOk && result <= FormatNoRoom);
  if (room <= 1) {
    Check(result == FormatNoRoom);
    Check(room == 0 || static_cast<unsigned char>(out[0]) == kFill);
  } else {
    Check(result != FormatNoRoom);
    Check(std::memchr(out, '\0', room) != nullptr);
  }
  std::free(out);
}

#ifdef QUILLORY_HUGE_BUFFER
// Whether the format holds the folder code, which can fill the output and then step back.
bool HasFolderCode(const char* format) {
  for (const char* p = format; *p != '\0'; ++p) {
    if (p[0] == '%' && (p[1] | 0x20) == '0') return true;
  }
  return false;
}

// abs(INT32_MIN) bytes between inaccessible pages, reserved once, its pages dropped after use.
// Only expansions that stay short even in a buffer of kMaxRoom bytes are run here, as one that
// fills the output would write 2 GiB; they must give the same name as there.
void FormatIntoHugeBuffer(const SpcTag& tag, const char* format) {
  std::vector<char> small(kMaxRoom);
  const int32_t smallSize = -static_cast<int32_t>(kMaxRoom);
  const FormatResult expected = FormatNewName(tag, small.data(), format, smallSize);
  if (expected == FormatNothingFound || std::strlen(small.data()) + 1 >= kMaxRoom ||
      HasFolderCode(format)) {
    return;
  }
  static char* huge = nullptr;
  const size_t room = size_t{1} << 31;
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  if (huge == nullptr) {
    void* base = mmap(nullptr, room + 2 * page, PROT_NONE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    Check(base != MAP_FAILED);
    huge = static_cast<char*>(base) + page;
    Check(mprotect(huge, room, PROT_READ | PROT_WRITE) == 0);
  }
  const FormatResult result = FormatNewName(tag, huge, format, INT32_MIN);
  Check(result == expected);
  Check(std::strcmp(huge, small.data()) == 0);
  madvise(huge, room, MADV_DONTNEED);
}
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in{data, size};
  int32_t outSize = 0;
  in.Take(&outSize, sizeof outSize);
  const std::vector<char> format = ReadFormat(in);
  const SpcTag tag = ReadRecord(in);
  // The format's readers walk it as the expansion does, and agree with one another.
  Check(!(UsesFieldCode(format.data(), '1') || UsesFieldCode(format.data(), '0')) || HoldsFieldCode(format.data()));
  if (outSize == INT32_MIN) {
#ifdef QUILLORY_HUGE_BUFFER
    FormatIntoHugeBuffer(tag, format.data());
#endif
    return 0;
  }
  FormatIntoHeap(tag, format.data(), FoldSize(outSize));
  FormatIntoHeap(tag, format.data(), FoldSize(outSize), static_cast<int32_t>(RoomOf(outSize) % 12));
  return 0;
}
