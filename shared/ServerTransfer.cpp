/*
 * Copies a local board file onto a PostgreSQL server: copyToServer loads Brevix.conf and checks
 * the engine and the file, readFile pulls each table's rows and picks the pictures into a Content,
 * and copyInto sets up the server's tables, then writes everything in one transaction through
 * write. ConfigError and DbError failures at each stage become an Outcome with copied false and a
 * message. Content is filled before any server connection is opened, so a file that cannot be read
 * leaves the server untouched.
 */
#include "ServerTransfer.h"

#include "BoardDatabase.h"
#include "BoardQueries.h"
#include "BoardSchema.h"
#include "BrevixConfig.h"
#include "ConfigError.h"
#include "DatabaseCreation.h"
#include "RawSql.h"
#include "ServerPictures.h"

#include <QFile>
#include <QFileInfo>

namespace ServerTransfer
{

namespace
{
// The columns of one table the file has, and its rows with a value for each of them.
struct Rows {
    // Column names as the wanted list spells them; values holds one list per row, in the columns'
    // order.
    QStringList columns;
    QList<QVariantList> values;
};

struct Content {
    Rows slides;
    Rows settings;
    Rows accounts;
    Rows items;
    Rows boardPrices;
    // Names that passed choosePictures; their files are read from disk only at write time.
    QStringList pictures;
    // A line for each picture a slide names that does not go to the server.
    QStringList leftOut;
};

QString where(const ServerAddress& server)
{
    return QStringLiteral("database %1 on %2").arg(server.name, server.host);
}

// counted(1, "slide", "slides") gives "1 slide"; counted(0, ...) gives "0 slides".
QString counted(qsizetype count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

// A missing table has no columns, so it reads as no rows.
Rows readRows(BoardDatabase& db, const QString& table, const QStringList& wanted,
              const QString& order = {})
{
    // Only wanted columns the table actually has are selected, compared without case, so an older
    // file missing an optional column still copies; the wanted spelling is kept for the server
    // insert.
    const QStringList present = RawSql::names(db.connection(), db.dialect().columnNames(table));
    Rows rows;
    for (const QString& column : wanted) {
        if (present.contains(column, Qt::CaseInsensitive))
            rows.columns << column;
    }
    if (rows.columns.isEmpty())
        return rows;
    QString sql =
        QStringLiteral("SELECT %1 FROM %2").arg(rows.columns.join(QStringLiteral(", ")), table);
    // Tables read without an order go in as the file returns them.
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order;
    QSqlQuery query = db.run(sql);
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < rows.columns.size(); ++i)
            row << query.value(i);
        rows.values << row;
    }
    return rows;
}

QStringList namedPictures(const Rows& slides)
{
    // Without the background column no slide names a picture. Names are kept once each, in order
    // of first use, so a picture shared by slides is stored once.
    const qsizetype at = slides.columns.indexOf(QStringLiteral("SlideBackGroundImage"));
    QStringList named;
    if (at < 0)
        return named;
    for (const QVariantList& slide : slides.values) {
        const QString name = slide.at(at).toString();
        if (!name.isEmpty() && !named.contains(name))
            named << name;
    }
    return named;
}

// Sizes are asked here, so an oversized picture is never read.
void choosePictures(const InstallFolder& folder, Content& content)
{
    for (const QString& name : namedPictures(content.slides)) {
        const QFileInfo file(folder.backgroundFile(name));
        // The checks run in order: a name with a path part is refused before the file is looked
        // at, and a missing file before its size.
        if (!ServerPictures::isPlainFileName(name))
            content.leftOut << QStringLiteral("The picture %1 is left out: it is no file of the "
                                              "backgrounds folder.")
                                   .arg(name);
        else if (!file.isFile())
            content.leftOut << QStringLiteral("The picture %1 is left out: there is no %2.")
                                   .arg(name, file.filePath());
        else if (file.size() > ServerPictures::maximumBytes)
            content.leftOut << QStringLiteral("The picture %1 is left out: %2 bytes is over the "
                                              "server's limit of %3 MB.")
                                   .arg(name)
                                   .arg(file.size())
                                   .arg(ServerPictures::maximumMegabytes);
        else
            content.pictures << name;
    }
}

Content readFile(const InstallFolder& folder)
{
    const auto file =
        BoardDatabase::openFile(folder.databaseFile(), BoardSchema::databasePassword());
    Content content;
    content.slides = readRows(*file, QStringLiteral("BoardSlides"),
                              BoardSchema::slideColumns().mid(1) + BoardSchema::optionalColumns(),
                              QStringLiteral("ID"));
    // Readers take the first row of Properties; so does the copy.
    content.settings =
        readRows(*file, QStringLiteral("Properties"), BoardQueries::propertyColumns(),
                 file->dialect().propertiesRowKey());
    // Keeps at most one row, the first in the dialect's key order; an empty table stays empty, and
    // write then leaves the server's Properties alone.
    content.settings.values = content.settings.values.mid(0, 1);
    content.accounts = readRows(*file, QStringLiteral("Users"),
                                {QStringLiteral("UserName"), QStringLiteral("UserPassword")},
                                QStringLiteral("ID"));
    content.items = readRows(*file, QStringLiteral("MenuItems"), BoardSchema::menuItemColumns());
    content.boardPrices =
        readRows(*file, QStringLiteral("MenuItemBoardPrices"), BoardSchema::boardPriceColumns());
    choosePictures(folder, content);
    return content;
}

void insertRows(BoardDatabase& server, const QString& table, const Rows& rows)
{
    // One statement serves every row, each row's values bound in the columns' order; with no rows
    // nothing is run.
    const QString insert = RawSql::insertStatement(table, rows.columns);
    for (const QVariantList& row : rows.values)
        server.run(insert, row);
}

QByteArray pictureContent(const QString& path)
{
    QFile file(path);
    // An unreadable picture throws DbError, so inside copyInto's transaction it undoes every row
    // already written.
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(
            DbError::Kind::ProviderFailure,
            QStringLiteral("The picture %1 could not be read: %2").arg(path, file.errorString()));
    return file.readAll();
}

void write(BoardDatabase& server, const InstallFolder& folder, const Content& content)
{
    // The slide count is checked first, inside the transaction, so a server with even one slide
    // gets nothing; with 3 slides the message reads "it holds 3 slides already...".
    if (const qint64 held = BoardQueries::countSlides(server); held > 0)
        throw DbError(DbError::Kind::ProviderFailure,
                      QStringLiteral("it holds %1 already, and the copy goes only into a server "
                                     "without slides.")
                          .arg(counted(held, "slide", "slides")));
    insertRows(server, QStringLiteral("BoardSlides"), content.slides);
    if (!content.settings.values.isEmpty()) {
        // The server's settings rows are replaced, not merged, so afterwards the copied row is the
        // only one.
        server.run(QStringLiteral("DELETE FROM Properties"));
        insertRows(server, QStringLiteral("Properties"), content.settings);
    }
    insertRows(server, QStringLiteral("Users"), content.accounts);
    insertRows(server, QStringLiteral("MenuItems"), content.items);
    insertRows(server, QStringLiteral("MenuItemBoardPrices"), content.boardPrices);
    for (const QString& name : content.pictures)
        ServerPictures::store(server, name, pictureContent(folder.backgroundFile(name)));
}

QString summary(const ServerAddress& server, const Content& content)
{
    QStringList parts{counted(content.slides.values.size(), "slide", "slides")};
    if (!content.settings.values.isEmpty())
        parts << QStringLiteral("the settings");
    parts << counted(content.accounts.values.size(), "account", "accounts")
          << counted(content.items.values.size(), "menu item", "menu items")
          << counted(content.boardPrices.values.size(), "board price", "board prices")
          << counted(content.pictures.size(), "picture", "pictures");
    // The last part is joined by "and": without settings, "2 slides, 1 account, 0 menu items, 0
    // board prices and 1 picture".
    const QString last = parts.takeLast();
    return QStringLiteral("Copied into the %1: %2 and %3.")
        .arg(where(server), parts.join(QStringLiteral(", ")), last);
}

Outcome copyInto(const InstallFolder& folder, const Content& content)
{
    const ServerAddress& server = folder.config().server();
    // Runs before and apart from the transaction below; a failed setup returns its own message and
    // no connection is opened.
    const DatabaseCreation::Outcome tables = DatabaseCreation::setUp(folder);
    if (!tables.ready)
        return {false, tables.message};
    try {
        const auto db = BoardDatabase::openServer(server, BoardSchema::databasePassword());
        RawSql::inTransaction(db->connection(), QStringLiteral("Copying to the server"),
                              [&] { write(*db, folder, content); });
    } catch (const DbError& error) {
        return {false, QStringLiteral("Nothing was copied into the %1: %2")
                           .arg(where(server), error.message())};
    }
    // A successful message stacks the setup message, each left-out picture line, then the summary,
    // one per line.
    const QStringList lines =
        QStringList{tables.message} + content.leftOut + QStringList{summary(server, content)};
    return {true, lines.join(QLatin1Char('\n'))};
}
} // namespace

Outcome copyToServer(InstallFolder folder)
{
    try {
        // The configuration is reread from the folder, so the copy follows what Brevix.conf says
        // at this moment.
        folder.setConfig(BrevixConfig::readFrom(folder.path()));
    } catch (const ConfigError& error) {
        return {false, error.message()};
    }
    // Only a PostgreSQL engine has a server to copy to; any other stops here, before the file is
    // opened.
    if (folder.config().engine() != BrevixConfig::Engine::PostgreSql)
        return {false, QStringLiteral("%1 in %2 names no server database to copy to: it needs "
                                      "[Database] Engine=postgresql and the server's address.")
                           .arg(BrevixConfig::fileName(), folder.path())};
    const QString file = folder.databaseFile();
    // Checked before opening, so a missing file gets its own message.
    if (!QFileInfo(file).isFile())
        return {false, QStringLiteral("Nothing was copied: there is no %1.").arg(file)};
    Content content;
    try {
        content = readFile(folder);
    } catch (const DbError& error) {
        return {false, QStringLiteral("Nothing was copied from %1: %2").arg(file, error.message())};
    }
    return copyInto(folder, content);
}

} // namespace ServerTransfer
