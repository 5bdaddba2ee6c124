/*
 * Runs DatabaseCreation::setUp on install folders and reads its outcome's ready flag and message.
 * For each engine TestInstall::engines lists, the first call is expected to make the tables and a
 * second to find them. The board is then opened to read the UseLogInOption property. The other
 * tests give it a foreign file, an unknown engine and a server already holding other tables, and
 * expect refusals.
 */
#include "BoardDatabase.h"
#include "BoardQueries.h"
#include "DatabaseCreation.h"
#include "InstallFolder.h"
#include "TestInstall.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Admin-Brevix --create-database, as set-up scripts run it.
class TestDatabaseCreation : public QObject
{
    Q_OBJECT

private slots:
    void makesTheTablesOnceAndThenFindsThem_data()
    {
        QTest::addColumn<QString>("engine");
        for (const QString& engine : TestInstall::engines())
            QTest::newRow(qPrintable(engine)) << engine;
    }

    void makesTheTablesOnceAndThenFindsThem()
    {
        QFETCH(QString, engine);
        BREVIX_SKIP_UNLESS_ENGINE_READY(engine);
        QTemporaryDir dir;
        // A server database exists only for PostgreSQL, and Brevix.conf is written to point at it.
        // For other engines the folder starts empty.
        std::unique_ptr<TestServerDatabase> server;
        if (engine == "postgresql") {
            server = std::make_unique<TestServerDatabase>();
            TestInstall::writeServerConfig(dir.path(), server->address());
        }
        const InstallFolder folder(dir.path());
        const auto made = DatabaseCreation::setUp(folder);
        QVERIFY2(made.ready && made.message.startsWith("Made"), qPrintable(made.message));
        // Called again on the same folder, setUp must stay ready and report that the tables
        // already exist.
        const auto again = DatabaseCreation::setUp(folder);
        QVERIFY2(again.ready && again.message.contains("already"), qPrintable(again.message));
        // The folder is opened with its configuration read explicitly, so a server install opens
        // its server.
        const auto db =
            BoardDatabase::open(InstallFolder(dir.path(), BrevixConfig::readFrom(dir.path())));
        QCOMPARE(BoardQueries::readProperty(*db, "UseLogInOption"), QString("no"));
    }

    void whatItCannotUseIsReported()
    {
        QTemporaryDir dir;
        // A BrevixDB.mdb holding plain text, with no Brevix.conf beside it, so it is not a board
        // file.
        QFile foreign(dir.filePath("BrevixDB.mdb"));
        QVERIFY(foreign.open(QIODevice::WriteOnly));
        foreign.write("menu of the day\n");
        foreign.close();
        const auto notABoardFile = DatabaseCreation::setUp(InstallFolder(dir.path()));
        QVERIFY(!notABoardFile.ready);

        QFile config(dir.filePath("Brevix.conf"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // Written only after the first check, so this second refusal comes from the configuration,
        // with its line number.
        config.write("[Database]\nEngine=access\n");
        config.close();
        const auto unknownEngine = DatabaseCreation::setUp(InstallFolder(dir.path()));
        QVERIFY(!unknownEngine.ready);
        QVERIFY(unknownEngine.message.contains("line 2: unknown engine 'access'"));
    }

    void aServerDatabaseHoldingOtherTablesIsLeftAlone()
    {
        BREVIX_SKIP_UNLESS_ENGINE_READY(QStringLiteral("postgresql"));
        QTemporaryDir dir;
        TestServerDatabase server;
        TestInstall::writeServerConfig(dir.path(), server.address());
        // createOnServer makes the board tables and one is dropped, leaving an incomplete set that
        // setUp is expected to refuse.
        auto db = BoardDatabase::createOnServer(server.address());
        db->run("DROP TABLE Users");
        // The connection is closed before setUp runs.
        db.reset();
        const auto outcome = DatabaseCreation::setUp(InstallFolder(dir.path()));
        QVERIFY(!outcome.ready);
        QVERIFY2(outcome.message.contains("Board tables already"), qPrintable(outcome.message));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseCreation)
#include "tst_databasecreation.moc"
