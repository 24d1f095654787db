#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

namespace quillory {

// How the window shows its list and where it opens files, as its settings keep it:
// "ShowNotSpc" (true unless stored false: the rows of files that are not SPC files, as the
// dialog shows them), "ShowFolders" (the folder column, true unless stored false) and
// "LastFolder" (where the file dialog opened files last) and "OnConflict" ("skip": the
// first row that wants a name wins, the others stay; "suffix": they are numbered apart).
struct ViewOptions {
  bool showNotSpc = true;
  bool showFolderColumn = true;
  QString lastFolder;
  bool numberClashes = false;
  // "Replace": the replacements of "Replace...", each "FROM=TO" as typed, in order (as
  // --replace takes them).
  QStringList replacements;
  // "Folders" (false unless stored true): a '/' written in the format files each file into
  // folders, as --folders does, below "Into" (a folder's full name) or else its own folder.
  bool folders = false;
  QString into;
};

// The lines of "Replace..." as pairs FROM=TO, blank lines left out; false, with the number
// of the first line that is no such pair (no '=', or nothing in front of it), when one is not.
bool ParseReplacements(const QString& text, QStringList& pairs, int& badLine);

ViewOptions ViewSetting(QSettings& settings);
// Written with the rest; SaveSettings' sync then tells whether they got out.
void SaveViewSettings(QSettings& settings, const ViewOptions& options);

}  // namespace quillory
