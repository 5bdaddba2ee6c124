#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

class Prompts;

// Adds pictures to the backgrounds folder in the form the board reads fastest: each becomes a
// JPEG no larger than the board's screen, named after its file.
class BackgroundImport
{
public:
    BackgroundImport(const QString& backgroundsFolder, const QSize& screenSize, Prompts& prompts);

    // The file name filter of the picture formats Qt's plugins read here.
    static QString pictureFilter();

    // Imports each file, asking before it replaces a picture of the same name and telling
    // about a file that cannot be read or written. Returns the names stored.
    QStringList importFiles(const QStringList& files);

private:
    void importFile(const QString& file, QStringList& stored);
    bool mayReplace(const QString& name);
    void tellFailure(const QString& file, const QString& reason);

    QString m_folder;
    QSize m_screenSize;
    Prompts& m_prompts;
};
