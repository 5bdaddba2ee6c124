/*
 * Tests that copying a shop's local database and its background pictures onto an empty server
 * database moves either everything or nothing. Each test builds a Shop, which pairs a temporary
 * install folder with a test server and writes the config that names that server. The test then
 * fills the local file, calls copy() and reads the server back through a new connection. Rows are
 * compared as joined text, so values read from the local engine and from the server engine compare
 * alike. Failure cases check the outcome message and use verifyServerUntouched to check that the
 * server holds only what it held before.
 */
#include "BoardDatabase.h"
#include "BoardSchema.h"
#include "InstallFolder.h"
#include "ServerPictures.h"
#include "ServerTransfer.h"
#include "TestInstall.h"

#include <QFile>
#include <QSqlRecord>
#include <QtTest>

namespace
{
// A shop's install folder with its own file, and a Brevix.conf naming an empty server database.
struct Shop {
    TestInstall install;
    TestServerDatabase server;

    // The body runs after both members are built, so the config can carry the server's address;
    // whatCannotBeCopiedIsSaidOnce later deletes or rewrites this config to make the copy fail.
    Shop() { TestInstall::writeServerConfig(install.path(), server.address()); }

    ServerTransfer::Outcome copy() const
    {
        // The copy gets only the folder: it finds the local file and the server through the folder
        // and its config, so tests steer it by changing those.
        return ServerTransfer::copyToServer(InstallFolder(install.path()));
    }
    std::unique_ptr<BoardDatabase> openServer() const
    {
        // Each call opens a new connection with the schema's database password; callers keep it
        // only as long as they hold the returned pointer.
        return BoardDatabase::openServer(server.address(), BoardSchema::databasePassword());
    }
    // The server's tables made beforehand, with a settings row of its own.
    std::unique_ptr<BoardDatabase> serverWithTables() const
    {
        // Builds the board tables on the server so a test can plant rows or constraints before
        // copying; zip 11111 lets verifyServerUntouched tell the server's settings row from the
        // shop's.
        auto db = BoardDatabase::createOnServer(server.address());
        db->run("INSERT INTO Properties (StartScreenPosition, ZipCode, UseLogInOption) VALUES "
                "('default', '11111', 'no')");
        return db;
    }
};

// Each row of a query as text, its values joined: both engines' values read alike.
QStringList rowsOf(BoardDatabase& db, const QString& sql)
{
    // A null value becomes the marker <null>, so it differs from an empty string; a slide named
    // Old with two null columns reads "Old|<null>|<null>".
    QSqlQuery query = db.run(sql);
    QStringList rows;
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values << (query.isNull(i) ? QStringLiteral("<null>") : query.value(i).toString());
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

QString selectAll(const QString& table, const QStringList& columns)
{
    // SELECT A, B FROM T; the same column list is used on both databases, so compared rows line up
    // column by column.
    return QStringLiteral("SELECT %1 FROM %2").arg(columns.join(", "), table);
}

QStringList copiedSlideColumns()
{
    // The slide columns without the first entry of slideColumns, plus the optional ones: these are
    // compared as stored between the file and the server.
    return BoardSchema::slideColumns().mid(1) + BoardSchema::optionalColumns();
}

QStringList propertyColumns()
{
    return QStringList{"StartScreenPosition", "ZipCode", "UseLogInOption"} +
           BoardSchema::optionalPropertyColumns();
}

qint64 countOf(BoardDatabase& db, const QString& table)
{
    QSqlQuery query = db.run("SELECT COUNT(*) FROM " + table);
    // -1 when the count query yields no row, which differs from every count the tests expect.
    return query.next() ? query.value(0).toLongLong() : -1;
}

// What a failed copy must leave: no row of the shop's, the server's own settings.
void verifyServerUntouched(BoardDatabase& db, qint64 slidesBefore)
{
    QCOMPARE(countOf(db, "BoardSlides"), slidesBefore);
    // Every table a copy writes besides BoardSlides must stay empty; BoardSlides keeps the count
    // it had, because a refused server may already hold slides.
    for (const char* table : {"Users", "MenuItems", "MenuItemBoardPrices", "BackgroundPictures"})
        QCOMPARE(countOf(db, table), 0);
    // The settings row must still be the server's own, not the shop's.
    QCOMPARE(rowsOf(db, "SELECT ZipCode FROM Properties"), QStringList{"11111"});
}

QByteArray fileContent(const QString& path)
{
    QFile file(path);
    // An empty array when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Admin-Brevix --copy-to-server: a shop's own file onto the empty server of its new chain.
class TestServerTransfer : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each test needs a live test server, so each one is skipped when none is available.
        if (!TestServerDatabase::isAvailable())
            QSKIP(TestServerDatabase::unavailableReason());
    }

    void everythingArrivesAsStored()
    {
        Shop shop;
        QHash<QString, QVariant> fields;
        // Yes/no columns get -1 and every other column gets the text "v <column>", so a column
        // that is dropped or shifted on the way shows up as a mismatched value.
        for (const QString& column : copiedSlideColumns())
            fields.insert(column, BoardSchema::isYesNoColumn(column)
                                      ? QVariant(-1)
                                      : QVariant(QStringLiteral("v ") + column));
        // Replaces the text value of the picture column with a real file name, so that exactly one
        // picture is expected on the server.
        fields.insert("SlideBackGroundImage", "Green.jpg");
        shop.install.addSlide("Full", fields);
        BoardDatabase& file = shop.install.db();
        file.run("INSERT INTO Users (UserName, UserPassword) VALUES ('owner', 'digest$1$abc')");
        file.run("INSERT INTO MenuItems (" + BoardSchema::menuItemColumns().join(", ") +
                 ") VALUES ('Latte', '3.50', '120', 'milk', -1, '3.80', '2031-01-01')");
        file.run("INSERT INTO MenuItemBoardPrices (ItemName, BoardName, Price) VALUES ('Latte', "
                 "'Main Street', '3.20')");
        for (const QString& column : BoardSchema::optionalPropertyColumns())
            file.run(QStringLiteral("UPDATE Properties SET %1 = 'v %1'").arg(column));

        const auto outcome = shop.copy();
        QVERIFY2(outcome.copied, qPrintable(outcome.message));
        // The summary counts each kind of row, so a table the copy skipped shows up here even
        // before the rows are compared.
        QVERIFY2(outcome.message.endsWith(
                     "1 slide, the settings, 1 account, 1 menu item, 1 board price and 1 picture."),
                 qPrintable(outcome.message));

        const auto server = shop.openServer();
        const QList<std::pair<QString, QStringList>> tables{
            {"BoardSlides", copiedSlideColumns()},
            {"Properties", propertyColumns()},
            {"Users", {"UserName", "UserPassword"}},
            {"MenuItems", BoardSchema::menuItemColumns()},
            {"MenuItemBoardPrices", BoardSchema::boardPriceColumns()}};
        // Each table is read with the same columns on both sides, so every value must arrive
        // unchanged.
        for (const auto& [table, columns] : tables)
            QCOMPARE(rowsOf(*server, selectAll(table, columns)),
                     rowsOf(file, selectAll(table, columns)));
        // Only the picture a slide names goes, byte for byte.
        QCOMPARE(ServerPictures::names(*server), QStringList{"Green.jpg"});
        QCOMPARE(ServerPictures::content(*server, "Green.jpg"),
                 fileContent(shop.install.folder().backgroundFile("Green.jpg")));
    }

    void aPictureThatCannotGoIsLeftOutWithALine_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("bytes"); // -1: no such file
        QTest::addColumn<QString>("line");
        // Exactly maximumBytes is copied; one byte more is left out with a line that gives the
        // size. An empty line means the picture is expected on the server.
        QTest::newRow("at the limit") << "Big.jpg" << ServerPictures::maximumBytes << QString();
        QTest::newRow("a byte over the limit")
            << "Big.jpg" << ServerPictures::maximumBytes + 1
            << QString("The picture Big.jpg is left out: %1 bytes is over the server's limit of "
                       "32 MB.")
                   .arg(ServerPictures::maximumBytes + 1);
        // Only the start of the line is checked.
        QTest::newRow("missing from the folder")
            << "Gone.jpg" << qint64(-1) << "The picture Gone.jpg is left out: there is no ";
        // The name itself leads out of the backgrounds folder, so it is refused whatever lies
        // there.
        QTest::newRow("outside the folder")
            << "../DefaultBoard.jpg" << qint64(-1)
            << "The picture ../DefaultBoard.jpg is left out: it is no file of the backgrounds "
               "folder.";
    }

    void aPictureThatCannotGoIsLeftOutWithALine()
    {
        QFETCH(QString, name);
        QFETCH(qint64, bytes);
        QFETCH(QString, line);
        Shop shop;
        if (bytes >= 0) {
            QFile big(shop.install.folder().backgroundFile(name));
            QVERIFY(big.open(QIODevice::WriteOnly));
            // resize makes a file of exactly the wanted size without writing each byte.
            QVERIFY(big.resize(bytes));
        }
        shop.install.addSlide("Named", {{"SlideBackGroundImage", name}});
        // A slide with default fields, whose picture the expected list shows as Red.jpg, so the
        // server always holds that one.
        shop.install.addSlide("Plain");

        const auto outcome = shop.copy();
        QVERIFY2(outcome.copied, qPrintable(outcome.message));
        const auto server = shop.openServer();
        // Both slides arrive even when one picture is left out: a refused picture drops only the
        // picture, not its slide.
        QCOMPARE(countOf(*server, "BoardSlides"), 2);
        QStringList expected{"Red.jpg"};
        if (line.isEmpty()) {
            // A picture that goes is listed ahead of Red.jpg and keeps its size in bytes.
            expected.prepend(name);
            QCOMPARE(ServerPictures::size(*server, name), bytes);
        } else {
            // The line appears exactly once.
            QCOMPARE(outcome.message.count(line), 1);
        }
        QCOMPARE(ServerPictures::names(*server), expected);
    }

    void aServerHoldingSlidesIsRefusedAndLeftAsItIs()
    {
        Shop shop;
        // The returned connection is dropped at the end of this statement, before the copy runs.
        shop.serverWithTables()->run("INSERT INTO BoardSlides (SlideName) VALUES ('Theirs')");
        shop.install.addSlide("Ours");
        shop.install.db().run("INSERT INTO Users (UserName, UserPassword) VALUES ('owner', 'x')");

        const auto outcome = shop.copy();
        QVERIFY(!outcome.copied);
        // The refusal names how many slides the server already holds, here 1.
        QVERIFY2(outcome.message.contains("holds 1 slide already"), qPrintable(outcome.message));
        const auto server = shop.openServer();
        verifyServerUntouched(*server, 1);
        QCOMPARE(rowsOf(*server, "SELECT SlideName FROM BoardSlides"), QStringList{"Theirs"});
    }

    void aFailureMidwayLeavesTheServerEmpty_data()
    {
        QTest::addColumn<QString>("constraint");
        // Each constraint makes the server refuse one kind of row: an account, or the picture
        // Red.jpg, which the row name gives as the last one written.
        QTest::newRow("an account refused") << "ALTER TABLE Users ADD CONSTRAINT NoOwner CHECK "
                                               "(UserName <> 'owner')";
        QTest::newRow("the last picture refused")
            << "ALTER TABLE BackgroundPictures ADD CONSTRAINT NoRed CHECK (Name <> 'Red.jpg')";
    }

    void aFailureMidwayLeavesTheServerEmpty()
    {
        QFETCH(QString, constraint);
        Shop shop;
        // The constraint is added to tables made beforehand, so the copy meets it partway through.
        shop.serverWithTables()->run(constraint);
        shop.install.addSlide("Greens", {{"SlideBackGroundImage", "Green.jpg"}});
        shop.install.addSlide("Reds");
        BoardDatabase& file = shop.install.db();
        file.run("INSERT INTO Users (UserName, UserPassword) VALUES ('owner', 'x')");
        file.run("INSERT INTO MenuItems (ItemName, Price) VALUES ('Latte', '3.50')");
        file.run("INSERT INTO MenuItemBoardPrices (ItemName, BoardName, Price) VALUES ('Latte', "
                 "'Main Street', '3.20')");

        const auto outcome = shop.copy();
        QVERIFY(!outcome.copied);
        QVERIFY2(outcome.message.startsWith("Nothing was copied into the database"),
                 qPrintable(outcome.message));
        // Rows written before the refusal must not stay: every table is back to empty except the
        // server's own settings.
        verifyServerUntouched(*shop.openServer(), 0);
    }

    void anOlderFileCopiesWhatItHas_data()
    {
        // The row names say what each case covers: whether the copy can add the newer columns to
        // the file as it opens it, or cannot.
        QTest::addColumn<bool>("lockedByAnother");
        QTest::newRow("taking the new columns as it opens") << false;
        QTest::newRow("unable to take them") << true;
    }

    void anOlderFileCopiesWhatItHas()
    {
        QFETCH(bool, lockedByAnother);
        Shop shop;
        shop.install.addSlide("Old");
        BoardDatabase& file = shop.install.db();
        // Dropping the optional columns and the menu tables makes the file look like an older one.
        for (const QString& column : BoardSchema::optionalColumns())
            file.run("ALTER TABLE BoardSlides DROP COLUMN " + column);
        for (const QString& column : BoardSchema::optionalPropertyColumns())
            file.run("ALTER TABLE Properties DROP COLUMN " + column);
        for (const QString& table : BoardSchema::menuTables())
            file.run("DROP TABLE " + table);
        // Another program's write keeps the file as it is while the copy reads it.
        if (lockedByAnother)
            file.run("BEGIN IMMEDIATE");

        const auto outcome = shop.copy();
        if (lockedByAnother)
            file.run("ROLLBACK");
        QVERIFY2(outcome.copied, qPrintable(outcome.message));
        QVERIFY2(outcome.message.endsWith("1 slide, the settings, 0 accounts, 0 menu items, 0 "
                                          "board prices and 1 picture."),
                 qPrintable(outcome.message));
        const auto server = shop.openServer();
        // Columns the older file lacks arrive as null on the server.
        QCOMPARE(rowsOf(*server, "SELECT SlideName, SlideBoards, SlideStartTime FROM BoardSlides"),
                 QStringList{"Old|<null>|<null>"});
        // The zip is the default the test install stores; PriceLocale comes from a dropped column,
        // so it is null.
        QCOMPARE(rowsOf(*server, "SELECT ZipCode, PriceLocale FROM Properties"),
                 QStringList{"14588|<null>"});
    }

    void whatCannotBeCopiedIsSaidOnce_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("said");
        QTest::newRow("no file") << "no file"
                                 << "there is no ";
        QTest::newRow("a file that is no database") << "foreign file"
                                                    << "not a database";
        QTest::newRow("no server named") << "no server"
                                         << "names no server database";
        QTest::newRow("a server that does not answer") << "closed port"
                                                       << "cannot be reached";
    }

    void whatCannotBeCopiedIsSaidOnce()
    {
        QFETCH(QString, fault);
        QFETCH(QString, said);
        Shop shop;
        shop.install.addSlide("Ours");
        // Closes the test's own connection, so the file can be removed or overwritten below.
        shop.install.closeDb();
        const InstallFolder folder = shop.install.folder();
        if (fault == "no file" || fault == "foreign file") {
            QFile file(folder.databaseFile());
            QVERIFY(file.remove());
            if (fault == "foreign file") {
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write("menu of the day\n");
            }
        } else if (fault == "no server") {
            QVERIFY(QFile::remove(folder.path() + "/Brevix.conf"));
        } else {
            // Keeps the rest of the server address but points it at port 1 of the local machine,
            // where no server is expected to answer.
            ServerAddress closed = shop.server.address();
            closed.host = "127.0.0.1";
            closed.port = 1;
            TestInstall::writeServerConfig(folder.path(), closed);
        }

        const auto outcome = shop.copy();
        QVERIFY(!outcome.copied);
        // Each cause is named exactly once in the message.
        QVERIFY2(outcome.message.count(said) == 1, qPrintable(outcome.message));
        // The file's path may appear at most once.
        QVERIFY2(outcome.message.count(folder.databaseFile()) <= 1, qPrintable(outcome.message));
        // Nothing is made on the server before the file is read.
        QVERIFY(!BoardDatabase::serverHasBoardTables(shop.server.address()));
    }
};

QTEST_GUILESS_MAIN(TestServerTransfer)
#include "tst_servertransfer.moc"
