#pragma once

#include "InstallFolder.h"
#include "ServerAddress.h"
#include "ServerPictures.h"

#include <QList>
#include <QVariantList>
#include <memory>
#include <optional>

class BoardDatabase;
class DbError;

// A board's own copy of what it shows, kept from a server database in its local file and its
// backgrounds folder: its slides (those for every board and those naming it), the settings row,
// the menu's items with its own prices, the background pictures and the announcements aimed at
// it. The copy is made again only
// when the server's content version differs from the one copied last, so an unchanged server costs
// one small query. The file is written in one transaction: a reader sees the old copy or the new
// one, never half of one.
class OfflineCopy
{
public:
    // A board goes on with its copy rather than wait long for a server that does not answer.
    static constexpr int serverWaitMs = 2000;

    OfflineCopy(const ServerAddress& server, const InstallFolder& folder, const QString& boardName);
    ~OfflineCopy();
    OfflineCopy(const OfflineCopy&) = delete;
    OfflineCopy& operator=(const OfflineCopy&) = delete;

    // Brings the copy up to date; true when it was copied again. Throws DbError when the server
    // cannot be reached or answers with an error, or the copy cannot be written; the copy then
    // stays as it was. A copy that cannot be read is set aside (BrevixDB.mdb.damaged) and made
    // again, once the server has answered.
    bool refresh();
    // Whether a local file holds a copy made from a server, not an install folder's own file.
    static bool holdsCopy(BoardDatabase& local);
    // The server connection, opened when needed and kept; throws DbError.
    BoardDatabase& server();
    // After a failure: the next use connects again.
    void dropServer();

private:
    struct Snapshot {
        qint64 version = 0;
        QList<QVariantList> slides;
        QVariantList properties;
        QList<QVariantList> menuItems;
        QList<QVariantList> boardPrices;
        QList<ServerPictures::Stamp> pictures;
        QList<QVariantList> announcements;
    };

    // Empty for no copy yet, or for a copy that could not be read, which is then set aside.
    std::optional<qint64> readLocalVersion() const;
    void setAsideDamaged(const DbError& error) const;
    std::unique_ptr<BoardDatabase> openLocal() const;
    void copyFromServer();
    Snapshot readSnapshot(BoardDatabase& db) const;
    QList<QVariantList> readOwnSlides(BoardDatabase& db) const;
    static QVariantList readProperties(BoardDatabase& db);
    QList<QVariantList> readOwnBoardPrices(BoardDatabase& db) const;
    QList<QVariantList> readOwnAnnouncements(BoardDatabase& db) const;
    static QList<ServerPictures::Stamp> readPictureStamps(BoardDatabase& db);
    static QList<ServerPictures::Stamp> copiedPictures(BoardDatabase& local);
    void writeChangedPictures(BoardDatabase& db, const QList<ServerPictures::Stamp>& copied,
                              const QList<ServerPictures::Stamp>& current) const;
    void writePicture(const QString& name, const QByteArray& content) const;
    void removeGonePictures(const QList<ServerPictures::Stamp>& copied,
                            const QList<ServerPictures::Stamp>& current) const;
    static void writeRows(BoardDatabase& local, const Snapshot& snapshot);

    ServerAddress m_serverAddress;
    InstallFolder m_folder;
    QString m_boardName;
    std::unique_ptr<BoardDatabase> m_server;
};
