#pragma once

namespace quillory {

inline constexpr int kEmulatorNameCount = 7;
inline constexpr int kEmulatorNameSize = 12;

// Names of the emulator codes 0..6, each NUL-padded to 12 bytes.
extern const char g_emulatorNames[kEmulatorNameCount][kEmulatorNameSize];

}  // namespace quillory
