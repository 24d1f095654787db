#include "core/move_error_text.h"

#include "core/status_texts.h"

namespace quillory {

const char* MoveErrorText(MoveError error) {
  switch (error) {
    case MoveOk: return kMoveTextOk;
    case MoveTargetExists: return kMoveTextTargetExists;
    case MoveSourceMissing: return kMoveTextSourceMissing;
    case MoveAccessDenied: return kMoveTextAccessDenied;
    case MoveNameTooLong: return kMoveTextNameTooLong;
    case MoveNameInvalid: return kMoveTextNameInvalid;
    case MoveFolderChanged: return kMoveTextFolderChanged;
    case MoveNoSafeRename: return kMoveTextNoSafeRename;
    case MoveOtherFileSystem: return kMoveTextOtherFileSystem;
    case MoveFileChanged: return kMoveTextFileChanged;
    case MoveFailed: break;
  }
  return kMoveTextFailed;
}

}  // namespace quillory
