/*
 * Chooses between the programs' folder and a per-user folder, and fills the per-user folder from
 * the sample content. The constructor decides once. The user folder is chosen only when the
 * programs' folder holds neither the database nor Brevix.conf, and the user folder holds one of
 * them or the sample folder exists. prepare then lays the user folder out, copying each missing
 * item through a ".part" file, so an interrupted copy never counts as the real file. folder hands
 * the chosen folder on, with the programs' folder attached.
 */
#include "DataFolder.h"

#include "BrevixConfig.h"
#include "ConfigError.h"
#include "Logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
const QString databaseName = QStringLiteral("BrevixDB.mdb");
const QString backgroundsName = QStringLiteral("backgrounds");
const QString defaultBoardName = QStringLiteral("DefaultBoard.jpg");
// The backgrounds and the fallback picture get these permissions; only the database is copied with
// ownerOnly.
const QFile::Permissions everyoneReads =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
// The database holds the users' password digests.
const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;

// Either file counts; a folder bearing one of these names does not.
bool holdsInstall(const QString& folder)
{
    return QFileInfo(folder + QLatin1Char('/') + databaseName).isFile() ||
           QFileInfo(folder + QLatin1Char('/') + BrevixConfig::fileName()).isFile();
}

// A chain's board makes its own local copy from the server: the sample would stand in for it.
bool wantsSampleDatabase(const QString& folder)
{
    try {
        // The user folder's own Brevix.conf decides: with PostgreSQL, or with an unreadable file,
        // no sample database is copied.
        return BrevixConfig::readFrom(folder).engine() == BrevixConfig::Engine::Sqlite;
    } catch (const ConfigError&) {
        return false; // the program tells about the file itself
    }
}

// Copied under another name first, so a half copy never counts as the file.
bool copyFile(const QString& from, const QString& to, QFile::Permissions permissions, QString& why)
{
    // A leftover .part from an earlier failed attempt is removed first, because QFile::copy will
    // not overwrite an existing file.
    const QString part = to + QStringLiteral(".part");
    QFile::remove(part);
    QFile source(from);
    if (!source.copy(part)) {
        why = QStringLiteral("%1 cannot be copied to %2: %3").arg(from, part, source.errorString());
        return false;
    }
    QFile copy(part);
    // On a failed permission change or rename, the .part is removed so it cannot linger.
    if (copy.setPermissions(permissions) && copy.rename(to))
        return true;
    why = QStringLiteral("%1 cannot be made: %2").arg(to, copy.errorString());
    copy.remove();
    return false;
}

bool copyFolder(const QString& from, const QString& to, QString& why)
{
    if (!QDir().mkpath(to)) {
        why = QStringLiteral("the folder %1 cannot be made").arg(to);
        return false;
    }
    // Only the files at the top level are copied; subfolders of the sample folder are left behind.
    const QStringList files = QDir(from).entryList(QDir::Files);
    for (const QString& file : files)
        if (!copyFile(from + QLatin1Char('/') + file, to + QLatin1Char('/') + file, everyoneReads,
                      why))
            return false;
    return true;
}

// Whatever the user's folder has stays as it is, even where the sample lacks it.
bool copyIfMissing(const QString& sample, const QString& target, const QString& name,
                   QFile::Permissions permissions, QString& why)
{
    const QFileInfo from(sample + QLatin1Char('/') + name);
    const QString to = target + QLatin1Char('/') + name;
    // An existing target is kept whatever it is, and an item the sample lacks counts as success.
    if (QFileInfo::exists(to) || !from.exists())
        return true;
    return from.isDir() ? copyFolder(from.filePath(), to, why)
                        : copyFile(from.filePath(), to, permissions, why);
}
} // namespace

DataFolder::DataFolder(const QString& programFolder, const QString& userFolder)
    : m_programFolder(QDir::cleanPath(programFolder)), m_userFolder(QDir::cleanPath(userFolder))
{
    // Decided once; later changes to either folder do not switch it.
    m_usesUserFolder = !holdsInstall(m_programFolder) &&
                       (holdsInstall(m_userFolder) || QFileInfo(sampleFolder()).isDir());
}

DataFolder DataFolder::ofRunningProgram()
{
    return DataFolder(QCoreApplication::applicationDirPath(), userFolderOfThisUser());
}

QString DataFolder::userFolderOfThisUser()
{
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    const QString base = QDir::isAbsolutePath(dataHome)
                             ? dataHome
                             : QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/brevix");
}

QString DataFolder::sampleFolder() const
{
    // Two levels up from the programs: /usr/lib/brevix gives /usr/share/brevix/sample.
    return QDir::cleanPath(m_programFolder + QStringLiteral("/../../share/brevix/sample"));
}

std::optional<InstallProblem> DataFolder::prepare() const
{
    QString why;
    // When the programs' folder is used, there is nothing to lay out.
    if (!m_usesUserFolder || layOut(why))
        return std::nullopt;
    qCCritical(lcDb).noquote() << "The data folder" << m_userFolder << "cannot be used:" << why;
    return unwritableDataFolderProblem(m_userFolder);
}

InstallFolder DataFolder::folder() const
{
    InstallFolder folder(m_usesUserFolder ? m_userFolder : m_programFolder);
    folder.setProgramFolder(m_programFolder);
    return folder;
}

bool DataFolder::layOut(QString& why) const
{
    // mkpath also succeeds for a folder that already exists; the isDir check rejects a path that
    // exists but is not a folder.
    if (!QDir().mkpath(m_userFolder) || !QFileInfo(m_userFolder).isDir()) {
        why = QStringLiteral("the folder cannot be made");
        return false;
    }
    if (!QFileInfo(m_userFolder).isWritable()) {
        why = QStringLiteral("the folder cannot be written");
        return false;
    }
    const QString sample = sampleFolder();
    // The database comes first, and only for SQLite, then the fallback picture, then backgrounds.
    // The first failure stops the rest, with why already set.
    return (!wantsSampleDatabase(m_userFolder) ||
            copyIfMissing(sample, m_userFolder, databaseName, ownerOnly, why)) &&
           copyIfMissing(sample, m_userFolder, defaultBoardName, everyoneReads, why) &&
           copyIfMissing(sample, m_userFolder, backgroundsName, everyoneReads, why);
}

InstallProblem unwritableDataFolderProblem(const QString& folder)
{
    return {QStringLiteral("Data Folder Cannot Be Written"),
            QStringLiteral("Brevix keeps its database and pictures in the folder %1, and that "
                           "folder cannot be made or written. Make sure it is a folder you can "
                           "write to (or set XDG_DATA_HOME to one you can), then start this "
                           "application again. This application will now close.")
                .arg(QDir::toNativeSeparators(folder))};
}
