#pragma once

namespace quillory {

// Every text the renamer shows, in one place. A status text begins with "* "; a new name
// never does, so the renaming tells them apart by the first character.

// Column 1 of a row that holds no new name.
inline constexpr char kStatusNotSpc[] = "* Not an SPC";
inline constexpr char kStatusFormatInvalid[] = "* Rename format is invalid";
inline constexpr char kStatusSomeMissing[] = "* ID666 tag was missing some items";
inline constexpr char kStatusNothingFound[] = "* ID666 tag did not contain any information";
inline constexpr char kStatusTooLong[] = "* New filename is more than MAX_PATH characters";
// The full name did not fit the record and is held cut: never act on the cut name.
inline constexpr char kStatusNameCut[] = "* Full name is longer than 255 characters";
// The format writes the file's name or folder, which the code page cannot hold whole.
inline constexpr char kStatusNameOutsideCodePage[] = "* File name has characters outside the code page";
// --folders: a folder of the new name would be empty, "." or "..", or only blanks.
inline constexpr char kStatusFolderInvalid[] = "* A folder of the new name is empty, '.', '..' or blank";
// The format, or a tidy option after it, left nothing in front of ".spc".
inline constexpr char kStatusNameEmpty[] = "* The format gave an empty name";
// The command line's: the new name is a device's on this system ("CON.spc" on Windows).
inline constexpr char kStatusNewNameDevice[] = "* New name is a device's name here";
// The command line's: the file's bytes are another's, so it stays where it is.
inline constexpr char kStatusDuplicate[] = "* Same contents as another file";
// The dropped name has no exact form in the code page: never opened, never moved.
inline constexpr char kStatusNameUnwritable[] = "* Name cannot be written in this code page";
// A set (an archive of SPC files) that could not be read whole: nothing of it is made.
inline constexpr char kStatusSetUnreadable[] = "* Set cannot be read";

// The list's columns and the row it shows before the first drop.
inline constexpr char kColumnOriginal[] = "Original";
inline constexpr int kColumnOriginalWidth = 80;
inline constexpr char kColumnRenamed[] = "Renamed";
inline constexpr int kColumnRenamedWidth = 254;
inline constexpr char kPlaceholderText[] = "Drag and drop files to rename";

// Appended to every new name, whatever the file's own extension.
inline constexpr char kNewNameSuffix[] = ".spc";

// Short reasons of a failed move (the command line's `error`).
inline constexpr char kMoveTextOk[] = "moved";
inline constexpr char kMoveTextTargetExists[] = "a file of the new name already exists";
inline constexpr char kMoveTextSourceMissing[] = "the file is no longer there";
inline constexpr char kMoveTextAccessDenied[] = "access denied";
inline constexpr char kMoveTextNameTooLong[] = "the new name is too long for the file system";
inline constexpr char kMoveTextNameInvalid[] = "the new name is not a plain file name";
inline constexpr char kMoveTextFolderChanged[] = "the folder was moved or replaced meanwhile";
inline constexpr char kMoveTextNoSafeRename[] = "this file system cannot rename safely";
inline constexpr char kMoveTextOtherFileSystem[] = "another file system: a rename never copies";
inline constexpr char kMoveTextFileChanged[] = "the file changed since it was read";
inline constexpr char kMoveTextFailed[] = "the move failed";
// What became of a row whose new name was its file's own.
inline constexpr char kMoveTextKeptName[] = "already so named";

// --folders: what a folder of the new name is, or became of it in an undo.
// A set's member: its file made, or why none of the set was.
inline constexpr char kMoveTextMade[] = "unpacked";
inline constexpr char kMoveTextSetUnreadable[] = "the set could not be read whole: nothing of it was made";
inline constexpr char kMoveTextSetChanged[] = "the set changed since it was read: nothing of it was made";
inline constexpr char kMoveTextFolderUnsafe[] = "a folder of the new name is a symlink or no folder";
inline constexpr char kUndoTextFolderRemoved[] = "folder removed";
inline constexpr char kUndoTextFolderKept[] = "folder kept: it holds other files";
inline constexpr char kUndoTextFolderUnsafe[] = "folder kept: it or a folder above it is now a symlink or no folder";

}  // namespace quillory
