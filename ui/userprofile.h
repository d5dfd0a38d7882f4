#pragma once

#include <QString>

class QSettings;

// Where the program keeps its settings and whose profile it backs up.
namespace UserProfile {

inline constexpr char organisation[] = "tessel-harbor";
inline constexpr char application[] = "tessel-harbor";

// Points the user-scope INI settings at the signed-in user's configuration folder. Call once at start,
// before any settings are opened: an elevated start on Linux otherwise reads and writes root's.
void useSignedInUsersSettings();

// The profile folder, with a trailing "/", derived from the folder that holds the settings file.
// Windows shape (C:/Users/name/AppData/Roaming/tessel-harbor): its first three parts, C:/Users/name/.
// Linux shape (/home/name/.config/tessel-harbor): the folder two levels up, /home/name/.
// A path too short for its rule gives the home folder.
QString userDirectoryForSettingsFolder(const QString& settingsFolder);

// The same for this program's settings file.
QString userDirectory();

// Writes the settings out and leaves the file with the signed-in user.
void syncSettings(QSettings& settings);

} // namespace UserProfile
