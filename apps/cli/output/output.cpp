/*
 * Collects a command's output and writes it in blocks, keeping the first error for Close to judge.
 * The text is dropped even after a failure, so it can't pile up while the caller carries on.
 */
#include "apps/cli/output/output.h"

#include <cerrno>

#include "system/platform.h"

namespace quillory {

namespace {

constexpr std::size_t kOutputBlock = std::size_t(1) << 17;  // large enough for few writes, small beside the rows

}  // namespace

void Output::Fail() {
  // EIO stands in when errno was left at 0, since an `error_` of 0 means no failure.
  if (error_ == 0) error_ = errno != 0 ? errno : EIO;
}

void Output::Send(bool now) {
  if (!now && text.size() < kOutputBlock) return;
  if (error_ == 0 && !text.empty()) {
    // Cleared so that Fail can't record an errno left by some earlier call.
    errno = 0;
    if (WriteText(stream_, text.data(), text.size()) != text.size()) Fail();
  }
  text.clear();
  if (now && error_ == 0 && std::fflush(stream_) != 0) Fail();
}

bool Output::Close() {
  Send(true);
  errno = 0;
  if (std::fclose(stream_) != 0) Fail();
  return error_ == 0;
}

}  // namespace quillory
