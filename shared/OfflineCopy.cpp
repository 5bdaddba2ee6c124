/*
 * Keeps a local database file mirroring what one board needs from the server: its slides, the
 * properties row, the menu items, its own prices, its announcements and the background pictures.
 * refresh() compares the server's ContentVersion with the copy's CopiedVersion and, when they
 * differ, copyFromServer() reads a snapshot inside one server transaction, writes changed
 * pictures, replaces the local tables in one local transaction, then removes pictures gone from
 * the server. The server connection is opened on demand and dropped after any DbError so the next
 * call reconnects. A local file that SQLite shows to be damaged is renamed aside and rebuilt.
 */
#include "OfflineCopy.h"

#include "BoardDatabase.h"
#include "BoardQueries.h"
#include "BoardSchema.h"
#include "Logging.h"
#include "RawSql.h"
#include "SlideBoards.h"
#include "SlideRecord.h"
#include "WriteTarget.h"
#include "engine/ServerDialect.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace
{
const QStringList& copiedSlideColumns()
{
    // Slide columns plus the optional ones, built once; the same list serves the select, the
    // delete-and-insert and the position of the boards column.
    static const QStringList columns = BoardSchema::slideColumns() + BoardSchema::optionalColumns();
    return columns;
}

// What a copy holds: 2 added the menu's items and the board's own prices.
constexpr int copyLayout = 2;

// Reads every row of table, each value in the order of columns, with no filter; callers filter
// afterwards.
QList<QVariantList> readRows(BoardDatabase& db, const QString& table, const QStringList& columns)
{
    QSqlQuery query =
        db.run(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), table));
    QList<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < columns.size(); ++i)
            row << query.value(i);
        rows << row;
    }
    return rows;
}

void replaceRows(BoardDatabase& local, const QString& table, const QStringList& columns,
                 const QList<QVariantList>& rows)
{
    // Every local row goes first, so rows dropped on the server disappear from the copy; an empty
    // rows list leaves the table empty.
    local.run(QStringLiteral("DELETE FROM %1").arg(table));
    const QString insert = RawSql::insertStatement(table, columns);
    for (const QVariantList& row : rows)
        local.run(insert, row);
}

// The first column of the first row; no row at all throws, so an empty ContentVersion table counts
// as a failure.
qint64 singleNumber(BoardDatabase& db, const QString& sql)
{
    QSqlQuery query = db.run(sql);
    if (!query.next())
        throw DbError::noCurrentRow();
    return query.value(0).toLongLong();
}

// Whether the file is shown to be no good copy, rather than held by another program or out of
// reach for now (its rights, the disk): asked of SQLite itself, as every failure reaches the
// data layer as the same generic kind. A file SQLite reads but the board could not use is no
// good copy either.
bool provablyDamaged(const QString& file)
{
    // A counter gives each probe its own connection name, so probes from several threads do not
    // share a Qt connection.
    static QAtomicInt counter;
    const QString name = QStringLiteral("brevix-probe-%1").arg(counter.fetchAndAddRelaxed(1));
    bool damaged = false;
    {
        QSqlDatabase probe = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        QUrl uri = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
        // Opened read-only through a URI, so the probe neither creates the file nor writes to it.
        uri.setQuery(QStringLiteral("mode=ro"));
        probe.setDatabaseName(uri.toString(QUrl::FullyEncoded));
        probe.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
        // A file that cannot even be opened is not shown damaged: the caller rethrows its error
        // instead of setting the file aside.
        if (probe.open()) {
            QSqlQuery query(probe);
            // SQLITE_CORRUPT and SQLITE_NOTADB.
            damaged = query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) ||
                      QStringList{"11", "26"}.contains(query.lastError().nativeErrorCode());
        }
        // The connection is closed and its handle leaves scope before removeDatabase, as Qt needs
        // to drop a connection that nothing still uses.
        probe.close();
    }
    QSqlDatabase::removeDatabase(name);
    return damaged;
}

// Matches by name, and by modification time too when compareTime is set: removal asks only whether
// a name is still on the server, writing asks whether the copy is current.
bool holdsStamp(const QList<ServerPictures::Stamp>& stamps, const ServerPictures::Stamp& wanted,
                bool compareTime)
{
    for (const ServerPictures::Stamp& stamp : stamps) {
        if (stamp.name == wanted.name && (!compareTime || stamp.modified == wanted.modified))
            return true;
    }
    return false;
}
} // namespace

OfflineCopy::OfflineCopy(const ServerAddress& server, const InstallFolder& folder,
                         const QString& boardName)
    : m_serverAddress(server), m_folder(folder), m_boardName(boardName)
{
}

OfflineCopy::~OfflineCopy() = default;

BoardDatabase& OfflineCopy::server()
{
    // Opened lazily with serverWaitMs and reused until dropServer resets it.
    if (!m_server)
        m_server = BoardDatabase::openServer(m_serverAddress, BoardSchema::databasePassword(),
                                             serverWaitMs);
    return *m_server;
}

void OfflineCopy::dropServer()
{
    m_server.reset();
}

bool OfflineCopy::refresh()
{
    try {
        const qint64 version =
            singleNumber(server(), QStringLiteral("SELECT Version FROM ContentVersion"));
        // Read every time, after the server answered: a copy damaged meanwhile is made again
        // at once, and never set aside while no new one can be made.
        if (readLocalVersion() == version)
            return false;
        // Also reached when readLocalVersion gives nothing: no file, no row of this layout, or a
        // copy just set aside.
        copyFromServer();
        return true;
    } catch (const DbError&) {
        // The connection is dropped on any failure, so the next refresh opens a fresh one instead
        // of reusing this one.
        dropServer();
        throw;
    }
}

// Tells whether local holds any CopiedVersion row, whatever its layout.
bool OfflineCopy::holdsCopy(BoardDatabase& local)
{
    try {
        return singleNumber(local, QStringLiteral("SELECT COUNT(*) FROM CopiedVersion")) > 0;
    } catch (const DbError&) {
        return false; // no such table: nothing was ever copied into it
    }
}

std::optional<qint64> OfflineCopy::readLocalVersion() const
{
    // No file yet means nothing was copied; openLocal is not called, so no empty file is created
    // here.
    if (!QFileInfo::exists(m_folder.databaseFile()))
        return std::nullopt;
    try {
        const auto local = openLocal();
        // A copy made by an earlier program lacks what this one copies: it is made again.
        QSqlQuery version = local->run(
            QStringLiteral("SELECT Version FROM CopiedVersion WHERE Layout = ?"), {copyLayout});
        if (!version.next())
            return std::nullopt;
        return version.value(0).toLongLong();
    } catch (const DbError& error) {
        // Only a file shown damaged is set aside; any other error is rethrown and the copy stays
        // as it is.
        if (!provablyDamaged(m_folder.databaseFile()))
            throw;
        setAsideDamaged(error);
        return std::nullopt;
    }
}

void OfflineCopy::setAsideDamaged(const DbError& error) const
{
    // Moved aside, not deleted: what went wrong with it can still be looked into, and its
    // journal files go with it so that none is read into the new copy.
    const QString file = m_folder.databaseFile();
    const QString aside = file + QStringLiteral(".damaged");
    // The database file and its -wal and -shm companions each move to the same name plus
    // ".damaged", replacing an older set-aside; any that does not exist is skipped.
    for (const QString& part : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (!QFileInfo::exists(file + part))
            continue;
        QFile::remove(aside + part);
        // A failed rename throws, carrying the original error, so refresh ends before a new copy
        // is built over the damaged file still in place.
        if (!QFile::rename(file + part, aside + part))
            throw DbError(DbError::Kind::ProviderFailure,
                          QStringLiteral("The damaged copy %1 could not be set aside: %2")
                              .arg(file + part, error.describe()));
    }
    qCWarning(lcDb).noquote() << QStringLiteral("OfflineCopy: the copy %1 cannot be read (%2); "
                                                "set aside as %3 and made again from the server")
                                     .arg(file, error.describe(), aside);
}

std::unique_ptr<BoardDatabase> OfflineCopy::openLocal() const
{
    const QString file = m_folder.databaseFile();
    // An existing file is opened with the database password; a missing one is created.
    auto local = QFileInfo::exists(file)
                     ? BoardDatabase::openFile(file, BoardSchema::databasePassword())
                     : BoardDatabase::create(file);
    // What was copied last, beside the tables the board reads.
    local->run(QStringLiteral("CREATE TABLE IF NOT EXISTS CopiedVersion (Version INTEGER, Layout "
                              "INTEGER)"));
    // Copies made before Layout existed get the column added, leaving their row with no layout, so
    // readLocalVersion finds no match and copies again.
    if (!RawSql::names(local->connection(),
                       local->dialect().columnNames(QStringLiteral("CopiedVersion")))
             .contains(QStringLiteral("Layout"), Qt::CaseInsensitive))
        local->run(QStringLiteral("ALTER TABLE CopiedVersion ADD COLUMN Layout INTEGER"));
    // CopiedPictures records each picture's name and server modification time as last copied, for
    // comparing on the next refresh.
    local->run(QStringLiteral("CREATE TABLE IF NOT EXISTS CopiedPictures (Name TEXT PRIMARY KEY, "
                              "ModifiedAt TEXT NOT NULL)"));
    return local;
}

void OfflineCopy::copyFromServer()
{
    BoardDatabase& db = server();
    const auto local = openLocal();
    // Read before the server snapshot, since writeChangedPictures and removeGonePictures both
    // compare against what was copied last.
    const QList<ServerPictures::Stamp> copied = copiedPictures(*local);
    Snapshot snapshot;
    // The version and the rows from one moment of the server, whatever is written meanwhile.
    RawSql::inTransaction(db.connection(), QStringLiteral("Reading the server's content"), [&] {
        db.run(db.serverDialect().readOneMoment());
        snapshot = readSnapshot(db);
        // Pictures are fetched inside the same server transaction, so their content belongs to the
        // same moment as the rows.
        writeChangedPictures(db, copied, snapshot.pictures);
    });
    // Pictures written above stay on disk whatever becomes of this local transaction.
    RawSql::inTransaction(local->connection(), QStringLiteral("Writing the offline copy"),
                          [&] { writeRows(*local, snapshot); });
    // Reached only once both transactions have returned, so pictures are removed only after the
    // new rows are written.
    removeGonePictures(copied, snapshot.pictures);
    qCInfo(lcDb).noquote() << "OfflineCopy: content version" << snapshot.version << "copied,"
                           << snapshot.slides.size() << "slides for board" << m_boardName;
}

OfflineCopy::Snapshot OfflineCopy::readSnapshot(BoardDatabase& db) const
{
    Snapshot snapshot;
    // The version is read in the same transaction as the rows, so the stored version describes
    // exactly these rows.
    snapshot.version = singleNumber(db, QStringLiteral("SELECT Version FROM ContentVersion"));
    snapshot.slides = readOwnSlides(db);
    snapshot.properties = readProperties(db);
    // A server that could not take the menu's tables yet still gives its slides.
    const QStringList tables = RawSql::names(db.connection(), db.dialect().tableNames());
    // Table names are compared without case; a missing table leaves its list empty, and writeRows
    // then empties the local table.
    if (tables.contains(QStringLiteral("MenuItems"), Qt::CaseInsensitive))
        snapshot.menuItems =
            readRows(db, QStringLiteral("MenuItems"), BoardSchema::menuItemColumns());
    if (tables.contains(QStringLiteral("MenuItemBoardPrices"), Qt::CaseInsensitive))
        snapshot.boardPrices = readOwnBoardPrices(db);
    snapshot.pictures = readPictureStamps(db);
    if (tables.contains(BoardSchema::announcementsTable(), Qt::CaseInsensitive))
        snapshot.announcements = readOwnAnnouncements(db);
    return snapshot;
}

QList<QVariantList> OfflineCopy::readOwnSlides(BoardDatabase& db) const
{
    const QStringList& columns = copiedSlideColumns();
    // Position of the boards column in the selected list, used to test each row before copying it.
    const qsizetype boardsAt = columns.indexOf(BoardSchema::boardsColumn());
    QSqlQuery query = db.run(QStringLiteral("SELECT %1 FROM BoardSlides ORDER BY ID")
                                 .arg(columns.join(QStringLiteral(", "))));
    QList<QVariantList> slides;
    while (query.next()) {
        const SlideRecord boards({{BoardSchema::boardsColumn(), query.value(int(boardsAt))}});
        // Slides not shown on this board are never copied.
        if (!SlideBoards::showsOn(boards, m_boardName))
            continue;
        QVariantList row;
        for (int i = 0; i < columns.size(); ++i)
            row << query.value(i);
        slides << row;
    }
    return slides;
}

QVariantList OfflineCopy::readProperties(BoardDatabase& db)
{
    const QStringList& columns = BoardQueries::propertyColumns();
    // Only the first row by the dialect's row key is taken; an empty Properties table gives an
    // empty list, and writeRows then inserts nothing.
    QSqlQuery query =
        db.run(QStringLiteral("SELECT %1 FROM Properties ORDER BY %2 LIMIT 1")
                   .arg(columns.join(QStringLiteral(", ")), db.dialect().propertiesRowKey()));
    QVariantList row;
    if (query.next()) {
        for (int i = 0; i < columns.size(); ++i)
            row << query.value(i);
    }
    return row;
}

QList<QVariantList> OfflineCopy::readOwnBoardPrices(BoardDatabase& db) const
{
    QList<QVariantList> own;
    for (const QVariantList& row :
         readRows(db, QStringLiteral("MenuItemBoardPrices"), BoardSchema::boardPriceColumns())) {
        // Only this board's rows are kept, so the local copy holds one board's prices.
        if (SlideBoards::sameBoard(row.at(1).toString(), m_boardName))
            own << row;
    }
    return own;
}

QList<QVariantList> OfflineCopy::readOwnAnnouncements(BoardDatabase& db) const
{
    const QStringList& columns = BoardSchema::announcementColumns();
    const qsizetype boardsAt = columns.indexOf(QStringLiteral("Boards"));
    QList<QVariantList> own;
    for (const QVariantList& row : readRows(db, BoardSchema::announcementsTable(), columns)) {
        // Unlike slides, announcements are matched with SlideBoards::includes on the raw text of
        // the Boards column.
        if (SlideBoards::includes(row.at(boardsAt).toString(), m_boardName))
            own << row;
    }
    return own;
}

QList<ServerPictures::Stamp> OfflineCopy::readPictureStamps(BoardDatabase& db)
{
    QList<ServerPictures::Stamp> usable;
    for (const ServerPictures::Stamp& stamp : ServerPictures::stamps(db)) {
        // A picture whose name is not a plain file name is left out of the snapshot, so it is
        // neither written nor recorded in CopiedPictures.
        if (ServerPictures::isPlainFileName(stamp.name))
            usable << stamp;
        else
            qCWarning(lcDb).noquote() << "OfflineCopy: the picture" << stamp.name
                                      << "is not copied: its name is no plain file name";
    }
    return usable;
}

QList<ServerPictures::Stamp> OfflineCopy::copiedPictures(BoardDatabase& local)
{
    QSqlQuery query = local.run(QStringLiteral("SELECT Name, ModifiedAt FROM CopiedPictures"));
    QList<ServerPictures::Stamp> copied;
    while (query.next())
        copied.append({query.value(0).toString(), query.value(1).toString()});
    return copied;
}

void OfflineCopy::writeChangedPictures(BoardDatabase& db,
                                       const QList<ServerPictures::Stamp>& copied,
                                       const QList<ServerPictures::Stamp>& current) const
{
    for (const ServerPictures::Stamp& stamp : current) {
        // A picture is fetched again when its file is missing or its name and time differ from the
        // last copy; a file deleted by hand thus comes back.
        const bool present = QFileInfo::exists(m_folder.backgroundFile(stamp.name));
        if (present && holdsStamp(copied, stamp, true))
            continue;
        // Asked first: an oversized picture is never read, and the others are still copied.
        if (const qint64 size = ServerPictures::size(db, stamp.name);
            size > ServerPictures::maximumBytes) {
            qCWarning(lcDb).noquote()
                << "OfflineCopy: the picture" << stamp.name << "is not copied:" << size
                << "bytes is over the limit of" << ServerPictures::maximumMegabytes << "MB";
            continue;
        }
        // A write failure throws out of the server transaction, before writeRows, so the version
        // stays old and the next refresh tries again.
        writePicture(stamp.name, ServerPictures::content(db, stamp.name));
    }
}

void OfflineCopy::writePicture(const QString& name, const QByteArray& content) const
{
    const QString target = m_folder.backgroundFile(name);
    // A target WriteTarget refuses is skipped with a warning rather than failing the copy.
    if (const QString refusal = WriteTarget::refusal(target); !refusal.isEmpty()) {
        qCWarning(lcDb).noquote() << "OfflineCopy: the picture" << name
                                  << "is not copied:" << refusal;
        return;
    }
    QDir().mkpath(m_folder.backgroundsFolder());
    // Written beside and renamed into place: the board never reads half a picture.
    QSaveFile file(target);
    // A short write or a failed commit throws, and the uncommitted QSaveFile leaves any old file
    // in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw DbError(DbError::Kind::ProviderFailure,
                      QStringLiteral("The picture %1 could not be written: %2")
                          .arg(file.fileName(), file.errorString()));
}

void OfflineCopy::removeGonePictures(const QList<ServerPictures::Stamp>& copied,
                                     const QList<ServerPictures::Stamp>& current) const
{
    // Only pictures copied from the server go with it; those put there by hand stay.
    for (const ServerPictures::Stamp& stamp : copied) {
        // Names still on the server are kept whatever their time; a name that is not plain is
        // never removed.
        if (holdsStamp(current, stamp, false) || !ServerPictures::isPlainFileName(stamp.name))
            continue;
        QFile gone(m_folder.backgroundFile(stamp.name));
        // Removal problems only warn: a picture left behind never fails the refresh.
        if (const QString refusal = WriteTarget::refusal(gone.fileName()); !refusal.isEmpty())
            qCWarning(lcDb).noquote() << "OfflineCopy: the picture" << stamp.name
                                      << "is gone from the server but not removed:" << refusal;
        else if (gone.exists() && !gone.remove())
            qCWarning(lcDb).noquote()
                << "OfflineCopy: the picture" << gone.fileName()
                << "is gone from the server but could not be removed:" << gone.errorString();
    }
}

void OfflineCopy::writeRows(BoardDatabase& local, const Snapshot& snapshot)
{
    // Each table is emptied and refilled from the snapshot, all inside the caller's local
    // transaction.
    replaceRows(local, QStringLiteral("BoardSlides"), copiedSlideColumns(), snapshot.slides);
    local.run(QStringLiteral("DELETE FROM Properties"));
    // An empty properties list, from a server without a Properties row, leaves the local table
    // empty.
    if (!snapshot.properties.isEmpty())
        local.run(
            RawSql::insertStatement(QStringLiteral("Properties"), BoardQueries::propertyColumns()),
            snapshot.properties);
    replaceRows(local, QStringLiteral("MenuItems"), BoardSchema::menuItemColumns(),
                snapshot.menuItems);
    replaceRows(local, QStringLiteral("MenuItemBoardPrices"), BoardSchema::boardPriceColumns(),
                snapshot.boardPrices);
    replaceRows(local, BoardSchema::announcementsTable(), BoardSchema::announcementColumns(),
                snapshot.announcements);
    // CopiedPictures takes every usable picture of the snapshot, skipped ones included; a skipped
    // one has no file, so the next copy asks for it again.
    local.run(QStringLiteral("DELETE FROM CopiedPictures"));
    for (const ServerPictures::Stamp& picture : snapshot.pictures)
        local.run(QStringLiteral("INSERT INTO CopiedPictures (Name, ModifiedAt) VALUES (?, ?)"),
                  {picture.name, picture.modified});
    // The version row is written last, with copyLayout, so readLocalVersion matches it only after
    // all tables were replaced.
    local.run(QStringLiteral("DELETE FROM CopiedVersion"));
    local.run(QStringLiteral("INSERT INTO CopiedVersion (Version, Layout) VALUES (?, ?)"),
              {snapshot.version, copyLayout});
}
