#pragma once

namespace quillory {

// Lengths of full names, as the dialog's platform counts them.
inline constexpr int kMaxPath = 260;            // a full name and its NUL
inline constexpr int kNewNameRoom = kMaxPath;   // room given to the format engine
inline constexpr int kNewNameBufferSize = kNewNameRoom + 4;  // and the suffix behind it

}  // namespace quillory
