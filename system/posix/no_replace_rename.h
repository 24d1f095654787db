#pragma once

namespace quillory {

// The system's rename that fails rather than replace: renameat2 with RENAME_NOREPLACE on
// Linux, renameatx_np with RENAME_EXCL on macOS. -1 with errno ENOSYS where there is none.
int RenameNoReplace(int fromFolder, const char* from, int toFolder, const char* to);

// Whether `error` of that rename means the file system offers no such rename.
bool LacksNoReplaceRename(int error);

}  // namespace quillory
