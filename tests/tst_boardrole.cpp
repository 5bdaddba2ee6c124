/*
 * Checks, against a PostgreSQL server, what the board role made by DatabaseCreation::setUp lets a
 * board do once signed in with it. initTestCase writes a server config into a temporary install
 * folder, runs setUp, gives the role a known password through an administrator connection, and
 * seeds one menu item and one account as the owner. Each test then opens a board connection
 * through signInAsBoard. It expects reads of display tables to succeed, writes to content,
 * settings and accounts to fail, and heartbeat writes to succeed only under the board's own name.
 */
#include "BoardDatabase.h"
#include "BoardHeartbeats.h"
#include "BoardRole.h"
#include "BoardSchema.h"
#include "DatabaseCreation.h"
#include "InstallFolder.h"
#include "TestInstall.h"

#include <QTemporaryDir>
#include <QtTest>

// The role --create-database makes for the boards, signed in as a board would.
class TestBoardRole : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestServerDatabase> m_server;
    // Holds the install folder whose server config setUp reads; as a member it outlives
    // initTestCase for the whole case.
    QTemporaryDir m_dir;

    // Starts from the owner's server address and swaps in the role's name and the password
    // initTestCase set, so the connection carries the board's privileges; boardName differs per
    // board, which writesItsOwnBoardsRowOnly uses to tell Front from Back.
    std::unique_ptr<BoardDatabase> signInAsBoard(const QString& boardName)
    {
        ServerAddress board = m_server->address();
        board.user = BoardRole::nameFor(board);
        board.password = QStringLiteral("board-secret");
        board.boardName = boardName;
        return BoardDatabase::openServer(board, BoardSchema::databasePassword());
    }

    // Only DbError is turned into false, so a data row can assert a refused statement with a plain
    // QVERIFY; any other exception still propagates and fails the test.
    static bool runs(BoardDatabase& db, const QString& sql, const QVariantList& values = {})
    {
        try {
            db.run(sql, values);
            return true;
        } catch (const DbError&) {
            return false;
        }
    }

    // The board's own heartbeat, thumbnail and all, as the board writes it.
    static bool records(BoardDatabase& db, const QString& name)
    {
        try {
            // Every field but the name is the same on each call, so a refused write can only be
            // due to the name against the connection's board.
            BoardHeartbeats::record(
                db, {name, QStringLiteral("host"), QStringLiteral("1.0"),
                     QDateTime::fromSecsSinceEpoch(1700000000), QStringLiteral("Lunch"),
                     QStringLiteral("Showing slides"), QDateTime::fromSecsSinceEpoch(1699990000),
                     QStringLiteral("1920x1080"), QString(), QByteArray("\xff\xd8 thumbnail")});
            return true;
        } catch (const DbError&) {
            return false;
        }
    }

private slots:
    void initTestCase()
    {
        BREVIX_SKIP_UNLESS_ENGINE_READY(QStringLiteral("postgresql"));
        m_server = std::make_unique<TestServerDatabase>();
        TestInstall::writeServerConfig(m_dir.path(), m_server->address());
        // setUp is handed the folder whose config was just written; ready and message report
        // whether the database and role came out usable.
        const auto made = DatabaseCreation::setUp(InstallFolder(m_dir.path()));
        QVERIFY2(made.ready, qPrintable(made.message));
        const QString role = BoardRole::nameFor(m_server->address());
        // The message must tell the operator to set the role's password with psql's \password; the
        // test sets it itself here so signInAsBoard can log in.
        QVERIFY2(made.message.contains("\\password " + role), qPrintable(made.message));
        TestServerDatabase::administer(
            QStringLiteral("ALTER ROLE %1 PASSWORD 'board-secret'").arg(role));
        // The owner's rows give a board a menu item to read and an account it must neither see nor
        // change.
        auto owner =
            BoardDatabase::openServer(m_server->address(), BoardSchema::databasePassword());
        owner->run("INSERT INTO MenuItems (ItemName, Price) VALUES ('Tea', '2.00')");
        owner->run("INSERT INTO Users (UserName, UserPassword) VALUES ('owner', 'digest')");
    }

    void readsWhatABoardShows_data()
    {
        QTest::addColumn<QString>("table");
        // One row per table a board reads, so a missing grant fails under that table's name.
        for (const char* table : {"BoardSlides", "Properties", "MenuItems", "MenuItemBoardPrices",
                                  "BackgroundPictures", "ContentVersion", "Announcements"})
            QTest::newRow(table) << table;
    }

    void readsWhatABoardShows()
    {
        QFETCH(QString, table);
        auto board = signInAsBoard("Front");
        QVERIFY(runs(*board, "SELECT COUNT(*) FROM " + table));
    }

    // Proves the board's read grant reaches a table made after setUp: the owner drops
    // Announcements, and a later owner open brings it back.
    void readsATableAddedAfterItWasMade()
    {
        auto owner =
            BoardDatabase::openServer(m_server->address(), BoardSchema::databasePassword());
        owner->run("DROP TABLE Announcements");
        // Closing the first connection before reopening makes the table come back through a fresh
        // open, not on the connection that dropped it.
        owner.reset();
        // Opening as the owner adds what a newer release brings.
        owner = BoardDatabase::openServer(m_server->address(), BoardSchema::databasePassword());
        auto board = signInAsBoard("Front");
        QVERIFY(runs(*board, "SELECT COUNT(*) FROM Announcements"));
    }

    void changesNoContentNorAccounts_data()
    {
        QTest::addColumn<QString>("sql");
        // Each row is a statement the role must be refused, from content and settings to accounts,
        // where even reading the passwords counts.
        QTest::newRow("add a slide") << "INSERT INTO BoardSlides (SlideName) VALUES ('Forged')";
        QTest::newRow("change a price") << "UPDATE MenuItems SET Price = '0.01'";
        QTest::newRow("delete an item") << "DELETE FROM MenuItems";
        QTest::newRow("add an account")
            << "INSERT INTO Users (UserName, UserPassword) VALUES ('intruder', 'x')";
        QTest::newRow("change an account") << "UPDATE Users SET UserPassword = 'x'";
        QTest::newRow("read the accounts") << "SELECT UserPassword FROM Users";
        QTest::newRow("change the settings") << "UPDATE Properties SET ZipCode = '00000'";
        QTest::newRow("store a picture")
            << "INSERT INTO BackgroundPictures (Name, Content, ModifiedAt) VALUES ('x.jpg', "
               "'\\x00', now())";
        // Deleting from Boards is refused even though the board may write its own row there.
        QTest::newRow("remove a board") << "DELETE FROM Boards";
    }

    void changesNoContentNorAccounts()
    {
        QFETCH(QString, sql);
        auto board = signInAsBoard("Front");
        QVERIFY(!runs(*board, sql));
    }

    void writesItsOwnBoardsRowOnly()
    {
        auto front = signInAsBoard("Front");
        // The second write takes the update path of the same statement.
        QVERIFY(records(*front, "Front"));
        // The second heartbeat for Front must also succeed; a heartbeat named Back from Front's
        // connection must be refused.
        QVERIFY(records(*front, "Front"));
        QVERIFY(!records(*front, "Back"));

        auto back = signInAsBoard("Back");
        QVERIFY(records(*back, "Back"));
        // Front's UPDATE of Back's row raises no error, yet the owner still reads Lunch
        // afterwards, so such a statement changes no other board's row instead of failing.
        QVERIFY(runs(*front, "UPDATE Boards SET ShownSlide = 'Forged' WHERE Name = 'Back'"));
        auto owner =
            BoardDatabase::openServer(m_server->address(), BoardSchema::databasePassword());
        QSqlQuery shown = owner->run("SELECT ShownSlide FROM Boards WHERE Name = 'Back'");
        QVERIFY(shown.next());
        QCOMPARE(shown.value(0).toString(), QString("Lunch"));
    }

    // Drops the server handle at the end of the case; the temporary folder goes with the object.
    void cleanupTestCase() { m_server.reset(); }
};

QTEST_GUILESS_MAIN(TestBoardRole)
#include "tst_boardrole.moc"
