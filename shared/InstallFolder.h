#pragma once

#include <QString>
#include <optional>

class BrevixConfig;

// The folder that holds the programs, the database, the backgrounds and the fallback picture.
class InstallFolder
{
public:
    explicit InstallFolder(const QString& path);
    // The folder of the running program file.
    static InstallFolder ofRunningProgram();

    QString path() const { return m_path; }
    QString databaseFile() const { return m_path + QStringLiteral("/BrevixDB.mdb"); }
    QString backgroundsFolder() const { return m_path + QStringLiteral("/backgrounds"); }
    QString backgroundFile(const QString& name) const
    {
        return backgroundsFolder() + QLatin1Char('/') + name;
    }
    QString defaultBoardFile() const { return m_path + QStringLiteral("/DefaultBoard.jpg"); }

private:
    QString m_path;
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

// Reads Brevix.conf beside the programs into config; the problem, logged, when it cannot be used.
std::optional<InstallProblem> readConfiguration(const InstallFolder& folder, BrevixConfig& config);

// The configuration first, then the three checks in their order; only the first that fails is
// reported. Nothing is opened.
std::optional<InstallProblem> firstInstallProblem(const InstallFolder& folder);
