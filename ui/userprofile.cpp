/*
 * Works out whose settings and profile the program uses when it runs on behalf of another user.
 * Settings paths are pointed at the signed-in user's home. The profile folder is derived back from
 * where the settings file lives. After writing, the settings folder and file are passed to
 * platform::handOver for that user.
 */
#include "userprofile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include "user.h"

namespace UserProfile {
namespace {

QString homeWithSlash()
{
    const platform::SignedInUser user = platform::signedInUser();
    const QString home = user.home.empty() ? QDir::homePath() : QString::fromStdString(user.home);
    return home.endsWith(QLatin1Char('/')) ? home : home + QLatin1Char('/');
}

bool isDriveLetterPath(const QString& path)
{
    // Matches "C:" alone or "C:/…", but not "C:x".
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:(/|$)"));
    return drive.match(path).hasMatch();
}

} // namespace

void useSignedInUsersSettings()
{
    const platform::SignedInUser user = platform::signedInUser();
    if (user.actsForOther && !user.home.empty())
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(user.home) + QStringLiteral("/.config"));
}

QString userDirectoryForSettingsFolder(const QString& settingsFolder)
{
    const QStringList parts = QDir::fromNativeSeparators(settingsFolder).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The test and the split both work on forward slashes, so backslashed Windows paths are
    // handled too.
    if (isDriveLetterPath(QDir::fromNativeSeparators(settingsFolder))) {
        if (parts.size() < 3)
            return homeWithSlash();
        return parts.at(0) + QLatin1Char('/') + parts.at(1) + QLatin1Char('/') + parts.at(2) + QLatin1Char('/');
    }
    if (parts.size() < 3)
        return homeWithSlash();
    // The leading slash is added back because SkipEmptyParts drops the empty part before the first
    // "/". For /home/name/.config/tessel-harbor the parts are home, name, .config and
    // tessel-harbor, and all but the last two give /home/name/.
    return QLatin1Char('/') + parts.mid(0, parts.size() - 2).join(QLatin1Char('/')) + QLatin1Char('/');
}

QString userDirectory()
{
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, organisation, application);
    return userDirectoryForSettingsFolder(QFileInfo(settings.fileName()).absolutePath());
}

void syncSettings(QSettings& settings)
{
    // Syncing first puts the file on disk before its folder and the file itself are handed over.
    settings.sync();
    const platform::SignedInUser user = platform::signedInUser();
    const QFileInfo file(settings.fileName());
    platform::handOver(QFile::encodeName(file.absolutePath()).toStdString(), user);
    platform::handOver(QFile::encodeName(file.absoluteFilePath()).toStdString(), user);
}

} // namespace UserProfile
