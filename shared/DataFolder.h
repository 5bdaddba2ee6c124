#pragma once

#include "InstallFolder.h"

#include <QString>
#include <optional>

// Where a program keeps the database, the backgrounds and the fallback picture. A folder with
// BrevixDB.mdb or Brevix.conf beside the programs is that place, as it always was. A packaged
// install cannot write beside its programs, so there each user has a folder of their own, laid
// out from the sample content the package brings. Without either, the programs' folder stays
// the place, and its checks say what is missing.
class DataFolder
{
public:
    // programFolder holds the programs and their scripts; userFolder is the user's own folder.
    DataFolder(const QString& programFolder, const QString& userFolder);
    // For the running program and the user running it.
    static DataFolder ofRunningProgram();
    // $XDG_DATA_HOME/brevix, or ~/.local/share/brevix; a relative XDG_DATA_HOME is ignored.
    static QString userFolderOfThisUser();

    // The sample content a package installs, found relative to the programs.
    QString sampleFolder() const;
    bool usesUserFolder() const { return m_usesUserFolder; }
    // Makes the user's folder and copies in what it lacks from the sample, never over what is
    // there. The problem, logged, when that folder cannot be made or written.
    std::optional<InstallProblem> prepare() const;
    // The install folder the program works on, its programs' folder the running program's.
    InstallFolder folder() const;

private:
    bool layOut(QString& why) const;

    QString m_programFolder;
    QString m_userFolder;
    bool m_usesUserFolder = false;
};

// What a program says, and then ends, when its data folder cannot be made or written.
InstallProblem unwritableDataFolderProblem(const QString& folder);
