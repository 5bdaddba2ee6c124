/*
 * Checks an install folder before a program opens anything and builds the title and text it shows
 * when it stops. firstInstallProblem reads Brevix.conf into the folder first, because the driver
 * and database checks read folder.config(). It then checks the Qt driver the engine needs, the
 * database file (for SQLite only), the backgrounds folder and the fallback picture. Only the first
 * problem is returned. Missing files share one message, which carries the vendor's web address.
 */
#include "InstallFolder.h"

#include "ConfigError.h"
#include "Logging.h"
#include "Vendor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

InstallFolder::InstallFolder(const QString& path, const BrevixConfig& config)
    : m_path(QDir::cleanPath(path)), m_programFolder(m_path), m_config(config)
{
}

InstallFolder InstallFolder::ofRunningProgram()
{
    return InstallFolder(QCoreApplication::applicationDirPath());
}

namespace
{
bool fileExists(const QString& path)
{
    const QFileInfo info(path);
    // A folder with the file's name does not count as the file.
    return info.exists() && !info.isDir();
}

bool folderExists(const QString& path)
{
    return QFileInfo(path).isDir();
}

InstallProblem missing(const QString& title, const QString& what)
{
    // %1 is what is missing and %2 is the vendor's web address.
    return {title, QStringLiteral("The required %1 is missing from the folder that this exe is "
                                  "located in. You may want to reinstall this application from "
                                  "the setup file available at %2. This application will now "
                                  "close.")
                       .arg(what, QLatin1String(Vendor::webAddress))};
}
} // namespace

InstallProblem missingDatabaseProblem()
{
    return missing(QStringLiteral("Missing Database File BrevixDB.mdb"),
                   QStringLiteral("database file named BrevixDB.mdb"));
}

InstallProblem configurationProblem(const QString& message)
{
    return {QStringLiteral("Brevix.conf Cannot Be Used"),
            QStringLiteral("%1\n\nCorrect or remove the file. This application will now close.")
                .arg(message)};
}

std::optional<InstallProblem> readConfiguration(InstallFolder& folder)
{
    try {
        // When reading fails, the folder keeps the configuration it had.
        folder.setConfig(BrevixConfig::readFrom(folder.path()));
    } catch (const ConfigError& error) {
        qCCritical(lcDb).noquote() << "The configuration cannot be used:" << error.message();
        return configurationProblem(error.message());
    }
    return std::nullopt;
}

std::optional<InstallProblem>
missingDriverProblem(const BrevixConfig& config,
                     const std::function<bool(const QString&)>& isAvailable)
{
    // PostgreSql needs QPSQL, and any other engine needs QSQLITE. isAvailable is a parameter so
    // the answer can come from elsewhere than QSqlDatabase::isDriverAvailable.
    const bool server = config.engine() == BrevixConfig::Engine::PostgreSql;
    const QString driver = server ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
    if (isAvailable(driver))
        return std::nullopt;
    const QString package =
        server ? QStringLiteral("libqt6sql6-psql") : QStringLiteral("libqt6sql6-sqlite");
    qCCritical(lcDb).noquote() << "The Qt database driver" << driver << "is not installed";
    return InstallProblem{
        QStringLiteral("Database Driver Missing"),
        QStringLiteral("The Qt database driver %1 that this application needs is not "
                       "installed. Install the package %2 (for example: sudo apt install %2), "
                       "then start this application again. This application will now close.")
            .arg(driver, package)};
}

std::optional<InstallProblem> firstInstallProblem(InstallFolder& folder)
{
    // The configuration comes first because both later checks depend on the engine it sets.
    if (auto problem = readConfiguration(folder))
        return problem;
    if (auto problem = missingDriverProblem(folder.config()))
        return problem;
    return firstFolderProblem(folder);
}

std::optional<InstallProblem> firstFolderProblem(const InstallFolder& folder)
{
    if (lacksDatabase(folder))
        return missingDatabaseProblem();
    return firstPictureProblem(folder);
}

bool lacksDatabase(const InstallFolder& folder)
{
    // On a server the local file is only the board's copy, made when it is first needed.
    return folder.config().engine() == BrevixConfig::Engine::Sqlite &&
           !fileExists(folder.databaseFile());
}

std::optional<InstallProblem> firstPictureProblem(const InstallFolder& folder)
{
    // The backgrounds folder is checked before the picture, so a folder missing both reports the
    // folder.
    if (!folderExists(folder.backgroundsFolder()))
        return missing(QStringLiteral("Missing Folder Backgrounds"),
                       QStringLiteral("folder named backgrounds"));
    if (!fileExists(folder.defaultBoardFile()))
        return missing(QStringLiteral("Missing File DefaultBoard.jpg"),
                       QStringLiteral("file named DefaultBoard.jpg"));
    return std::nullopt;
}
