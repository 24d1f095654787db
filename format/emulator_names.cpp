/*
 * Defines the table of emulator names, with "unknown" at index 0.
 */
#include "format/emulator_names.h"

namespace quillory {

const char g_emulatorNames[kEmulatorNameCount][kEmulatorNameSize] = {
    "unknown", "ZSNES", "Snes9x", "ZST2SPC", "ETC", "SNEShout", "ZSNESW",
};

}  // namespace quillory
