#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

class BoardDatabase;
class Prompts;

// Adds pictures to the backgrounds folder in the form the board reads fastest: each becomes a
// JPEG no larger than the board's screen, named after its file. With a server database they go
// to its pictures too, from where every board copies them.
class BackgroundImport
{
public:
    BackgroundImport(const QString& backgroundsFolder, const QSize& screenSize, Prompts& prompts,
                     BoardDatabase* server = nullptr);

    // The file name filter of the picture formats Qt's plugins read here.
    static QString pictureFilter();

    // Imports each file, asking before it replaces a picture of the same name and telling
    // about a file that cannot be read or written. Returns the names stored.
    QStringList importFiles(const QStringList& files);

private:
    void importFile(const QString& file, QStringList& stored);
    bool mayReplace(const QString& name);
    bool isTaken(const QString& name) const;
    bool store(const QString& name, const QByteArray& jpeg, QString& failure);
    void tellFailure(const QString& file, const QString& reason);

    QString m_folder;
    QSize m_screenSize;
    Prompts& m_prompts;
    BoardDatabase* m_server;
};
