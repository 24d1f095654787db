#pragma once

#include <QSettings>
#include <QWidget>
#include <string>

#include "core/ports.h"

namespace quillory {

// The window's settings, kept by QSettings (~/.config/Quillory/Quillory.conf), under the
// rules of the Windows program's registry values: the stored values are used only beside
// "Version" 800, and "Format" only when it holds 1 to 63 characters of the engine's code
// page; otherwise the defaults.
inline constexpr char kSettingsOrganization[] = "Quillory";
inline constexpr char kSettingsApplication[] = "Quillory";

// The code page the tag texts are read in: "Encoding" when it names one, else "auto", each
// file's own.
std::string CodePageSetting(QSettings& settings);

// Fills g_formatText from "Format", or with the default format.
void LoadFormatSetting(QSettings& settings, NameCodec& codec);

// Writes "Version", g_formatText as "Format" and the code page; false when they could not
// be written to the settings' file.
bool SaveSettings(QSettings& settings, NameCodec& codec, const std::string& codePage);

// Tells the user, in a message box over `parent`, that the settings could not be written,
// naming their file.
void ReportUnsavedSettings(QWidget* parent, const QSettings& settings);

// The window's own: whether a dropped folder brings its subfolders' files ("Subfolders",
// false unless stored so), and its size and place on the screen ("Geometry", as Qt keeps it).
// Written with the rest by SaveSettings, which comes after.
bool SubfoldersSetting(QSettings& settings);
QByteArray GeometrySetting(QSettings& settings);
void SetWindowSettings(QSettings& settings, bool subfolders, const QByteArray& geometry);

}  // namespace quillory
