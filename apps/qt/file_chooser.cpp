/*
 * Wraps Qt's folder and file dialogs in one callable that returns names in the file system's
 * encoding.
 */
#include "apps/qt/file_chooser.h"

#include <QFile>
#include <QFileDialog>

namespace quillory {

namespace {

// The file system's bytes of a name the dialog gives.
std::string SystemName(const QString& name) { return QFile::encodeName(name).toStdString(); }

}  // namespace

NameChooser DesktopChooser(QWidget* parent) {
  // Captures the bare pointer, so the parent must outlive the callable.
  return [parent](ChooseWhat what, const QString& startFolder) {
    std::vector<std::string> names;
    if (what == ChooseWhat::kFolder) {
      QString folder = QFileDialog::getExistingDirectory(parent, QStringLiteral("Add folder"), startFolder);
      // A cancelled folder dialog gives an empty string, which must not become a name; a cancelled
      // file dialog gives an empty list.
      if (!folder.isEmpty()) names.push_back(SystemName(folder));
      return names;
    }
    const QStringList files = QFileDialog::getOpenFileNames(
        parent, QStringLiteral("Add files"), startFolder,
        QStringLiteral("SPC files (*.spc *.SPC);;All files (*)"));
    for (const QString& file : files) names.push_back(SystemName(file));
    return names;
  };
}

}  // namespace quillory
