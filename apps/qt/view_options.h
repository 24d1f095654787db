#pragma once

#include <QSettings>
#include <QString>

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
};

ViewOptions ViewSetting(QSettings& settings);
// Written with the rest; SaveSettings' sync then tells whether they got out.
void SaveViewSettings(QSettings& settings, const ViewOptions& options);
