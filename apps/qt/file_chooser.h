#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace quillory {

// What "Add files..." and "Add folder..." ask the user for.
enum class ChooseWhat { kFiles, kFolder };

// Asks for files (or one folder) starting in `startFolder`; their full names as the file
// system has them, none when the user cancels.
using NameChooser = std::function<std::vector<std::string>(ChooseWhat what, const QString& startFolder)>;

// The desktop's file dialog over `parent`.
NameChooser DesktopChooser(QWidget* parent);

inline constexpr char kAddFilesAction[] = "Add files...";
inline constexpr char kAddFolderAction[] = "Add folder...";

}  // namespace quillory
