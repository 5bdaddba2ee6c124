#pragma once

#include "BrevixConfig.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

// The folder that holds the programs, the database, the backgrounds and the fallback picture,
// with the Brevix.conf beside them as the program read it at its start.
class InstallFolder
{
public:
    // Brevix.conf is not read here: until readConfiguration, the folder is as without one.
    explicit InstallFolder(const QString& path, const BrevixConfig& config = {});
    // The folder of the running program file.
    static InstallFolder ofRunningProgram();

    QString path() const { return m_path; }
    // Where the programs, their scripts and templates lie: the folder itself unless set.
    QString programFolder() const { return m_programFolder; }
    void setProgramFolder(const QString& folder) { m_programFolder = folder; }
    const BrevixConfig& config() const { return m_config; }
    void setConfig(const BrevixConfig& config) { m_config = config; }
    QString databaseFile() const { return m_path + QStringLiteral("/BrevixDB.mdb"); }
    QString backgroundsFolder() const { return m_path + QStringLiteral("/backgrounds"); }
    QString backgroundFile(const QString& name) const
    {
        return backgroundsFolder() + QLatin1Char('/') + name;
    }
    QString defaultBoardFile() const { return m_path + QStringLiteral("/DefaultBoard.jpg"); }

private:
    QString m_path;
    QString m_programFolder;
    BrevixConfig m_config;
};

// What a program says, and then ends, when its install folder is incomplete.
struct InstallProblem {
    QString title;
    QString text;
};

// The message of the first check; the admin program also shows it when the database cannot be
// opened at start-up.
InstallProblem missingDatabaseProblem();

// What a program says, and then ends, when Brevix.conf cannot be used.
InstallProblem configurationProblem(const QString& message);

// Reads Brevix.conf beside the programs into the folder; the problem, logged, when it cannot be
// used.
std::optional<InstallProblem> readConfiguration(InstallFolder& folder);

// The Qt database driver the configured engine needs, when it is not installed; it names the
// package that brings it. isAvailable answers for a driver name.
std::optional<InstallProblem> missingDriverProblem(
    const BrevixConfig& config,
    const std::function<bool(const QString&)>& isAvailable = QSqlDatabase::isDriverAvailable);

// At a program's start: the configuration read into the folder first, then the driver it needs,
// then the three checks in their order; only the first that fails is reported. Nothing is opened.
std::optional<InstallProblem> firstInstallProblem(InstallFolder& folder);
// The three checks alone, on the configuration the folder holds.
std::optional<InstallProblem> firstFolderProblem(const InstallFolder& folder);
// The first check alone: the database file a board of its own needs is not there.
bool lacksDatabase(const InstallFolder& folder);
// The checks after the database's: the backgrounds folder and the fallback picture.
std::optional<InstallProblem> firstPictureProblem(const InstallFolder& folder);
