/*
 * Tests the board database layer on each engine TestInstall offers, with the server engine only
 * when it is ready. The slots cover how slides for a day and a board are chosen and ordered, and
 * how the first Properties row is read and written. They also cover how opening and creating a
 * database fail, which file permissions result, and how ended server connections are handled. Most
 * slots take an engine column from engineRows, skip unless that engine is ready, add slides to a
 * TestInstall and read them back through BoardQueries. FileSizeLimit fakes a full disk for its own
 * lifetime by lowering the process's file size limit.
 */
#include "BoardDatabase.h"
#include "BoardQueries.h"
#include "BoardSchema.h"
#include "ServerAddress.h"
#include "SlideRecord.h"
#include "TestInstall.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace
{
// Files of this process cannot grow beyond the limit while it lives, as on a full disk: the
// write fails with EFBIG instead of ending the process.
class FileSizeLimit
{
public:
    // Only the soft limit drops, the hard one stays, so the destructor may raise it back; with
    // zero bytes every write that would grow a file fails.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        // The signal is ignored before the limit drops, so no write between the two steps can end
        // the process; the old handler is kept for the destructor.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_before;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The limit comes back before the handler, so the default SIGXFSZ action returns only once
    // writes are no longer limited.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    // Copies would each restore the saved limit and handler, so copying is forbidden.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_before{};
    void (*m_signal)(int) = SIG_DFL;
};
} // namespace

class TestBoardDatabase : public QObject
{
    Q_OBJECT

private:
    // One case for each engine, for the tests that hold on both.
    static void engineRows()
    {
        // Each row is named after its engine, so a failure shows which engine it came from.
        QTest::addColumn<QString>("engine");
        for (const QString& engine : TestInstall::engines())
            QTest::newRow(qPrintable(engine)) << engine;
    }

    static QDateTime noon(int year, int month, int day)
    {
        // Noon in local time on the given day; the slides these tests add without time windows
        // show at any hour.
        return QDateTime(QDate(year, month, day), QTime(12, 0));
    }

    QStringList dayNames(TestInstall& install, const QDateTime& now)
    {
        QStringList names;
        // openDaySlides returns a cursor already on its first row, so reading starts before any
        // moveNext and ends at isEof.
        auto list = BoardQueries::openDaySlides(install.db(), now);
        for (; !list->isEof(); list->moveNext())
            names << list->text("SlideName");
        return names;
    }

private slots:
    void nullColumnsReadAsEmptyText_data() { engineRows(); }

    void nullColumnsReadAsEmptyText()
    {
        QFETCH(QString, engine);
        BREVIX_SKIP_UNLESS_ENGINE_READY(engine);
        TestInstall install(engine);
        // An explicit null sub header, and a body text addSlide leaves unset; both must read as an
        // empty QString rather than fail.
        install.addSlide("Plain", {{"SlideSubHeaderText", QVariant()}});
        auto list = BoardQueries::openDaySlides(install.db(), noon(2026, 1, 1));
        QCOMPARE(list->text("SlideSubHeaderText"), QString());
        QCOMPARE(list->text("Section5BodyText"), QString());
        // A null yes/no column is not true.
        QVERIFY(!list->current().isTrue("ShowDateTime"));
    }

    void yesNoWrittenAsOnePassesTheTrueTest_data() { engineRows(); }

    void yesNoWrittenAsOnePassesTheTrueTest()
    {
        QFETCH(QString, engine);
        BREVIX_SKIP_UNLESS_ENGINE_READY(engine);
        TestInstall install(engine);
        install.addSlide("Dated", {{"SlideHasDateOnlyDate", 1},
                                   {"SlideDisplayOnlyDate", QDate(2026, 3, 4)},
                                   {"ShowCurrentTemp", 1}});
        // Reads past the record layer to see how a true value is kept in the table.
        QSqlQuery raw = install.db().run("SELECT SlideHasDateOnlyDate, ShowCurrentTemp "
                                         "FROM BoardSlides");
        QVERIFY(raw.next());
        // The stored 1 reads back as -1, yet the record still reports ShowCurrentTemp as true.
        QCOMPARE(raw.value(0).toInt(), -1);
        auto list = BoardQueries::openDaySlides(install.db(), noon(2026, 3, 4));
        QVERIFY(!list->isEof());
        QVERIFY(list->current().isTrue("ShowCurrentTemp"));
    }

    void daySlidesHoldUndatedAndTodaysSlides_data() { engineRows(); }

    void daySlidesHoldUndatedAndTodaysSlides()
    {
        QFETCH(QString, engine);
        BREVIX_SKIP_UNLESS_ENGINE_READY(engine);
        TestInstall install(engine);
        // The date is set but the has-date flag is not, so the date is ignored and the slide shows
        // every day.
        install.addSlide("Every day", {{"SlideDisplayOnlyDate", QDate(2026, 3, 5)}});
        install.addSlide(
            "March 4", {{"SlideHasDateOnlyDate", -1}, {"SlideDisplayOnlyDate", QDate(2026, 3, 4)}});
        install.addSlide(
            "March 5", {{"SlideHasDateOnlyDate", -1}, {"SlideDisplayOnlyDate", QDate(2026, 3, 5)}});
        QCOMPARE(dayNames(install, noon(2026, 3, 4)), QStringList({"Every day", "March 4"}));
        QCOMPARE(dayNames(install, noon(2026, 3, 5)), QStringList({"Every day", "March 5"}));
        QCOMPARE(dayNames(install, noon(2026, 3, 6)), QStringList({"Every day"}));
        // countSlides counts every row, whatever its date.
        QCOMPARE(BoardQueries::countSlides(install.db()), 3);
    }

    void daySlidesHoldTheSlidesWhoseWindowIsOpen_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QStringList>("names");
        // 2026-03-06 is a Friday.
        const auto at = [](int day, int hour) {
            return QDateTime(QDate(2026, 3, day), QTime(hour, 0));
        };
        for (const QString& engine : TestInstall::engines()) {
            QTest::addRow("%s, %s", qPrintable(engine), "Friday morning")
                << engine << at(6, 8) << QStringList{"Always", "Breakfast"};
            // At noon Breakfast has closed at 11:00, and the lunch slide's 11:00 to 15:00 window
            // is open on its date.
            QTest::addRow("%s, %s", qPrintable(engine), "Friday noon, on the lunch slide's date")
                << engine << at(6, 12) << QStringList{"Always", "Lunch on the 6th"};
            QTest::addRow("%s, %s", qPrintable(engine), "Friday late evening")
                << engine << at(6, 23) << QStringList{"Always", "Friday late"};
            // The late window runs from 22:00 past midnight to 02:00; at 01:00 Saturday it still
            // counts, so the weekday test goes by the day the window opened.
            QTest::addRow("%s, %s", qPrintable(engine),
                          "after midnight, Friday's window still open")
                << engine << at(7, 1) << QStringList{"Always", "Friday late"};
            // At Saturday noon only the slide without any limit remains.
            QTest::addRow("%s, %s", qPrintable(engine), "Saturday noon, another date")
                << engine << at(7, 12) << QStringList{"Always"};
        }
    }

    void daySlidesHoldTheSlidesWhoseWindowIsOpen()
    {
        QFETCH(QString, engine);
        QFETCH(QDateTime, now);
        QFETCH(QStringList, names);
        BREVIX_SKIP_UNLESS_ENGINE_READY(engine);
        TestInstall install(engine);
        install.addSlide("Always");
        install.addSlide("Breakfast", {{"SlideStartTime", "06:00"}, {"SlideEndTime", "11:00"}});
        install.addSlide("Lunch on the 6th", {{"SlideHasDateOnlyDate", -1},
                                              {"SlideDisplayOnlyDate", QDate(2026, 3, 6)},
                                              {"SlideStartTime", "11:00"},
                                              {"SlideEndTime", "15:00"}});
        install.addSlide(
            "Friday late",
            {{"SlideStartTime", "22:00"}, {"SlideEndTime", "02:00"}, {"SlideWeekdays", "0000100"}});
        QCOMPARE(dayNames(install, now), names);
    }

    void slidesSortByNameIgnoringCaseAndKeepTiesInOrderMade_data() { engineRows(); }

    void slidesSortByNameIgnoringCaseAndKeepTiesInOrderMade()
    {
        QFETCH(QString, engine);
        BREVIX_SKIP_UNLESS_ENGINE_READY(engine);
        TestInstall install(engine);
        // Two slides named beta in different case; their sub headers tell them apart in the
        // expected order.
        install.addSlide("beta", {{"SlideSubHeaderText", "first beta"}});
        install.addSlide("Alpha");
        install.addSlide("Beta", {{"SlideSubHeaderText", "second beta"}});
        install.addSlide("alpha 2");
        auto list = BoardQueries::openDaySlides(install.db(), noon(2026, 1, 1));
        QStringList order;
        for (; !list->isEof(); list->moveNext())
            order << list->text("SlideName") + "/" + list->text("SlideSubHeaderText");
        // Alpha before alpha 2 and beta before Beta show the sort ignores case and keeps insertion
        // order for ties; slides given no sub header read the text Sub header.
        QCOMPARE(order, QStringList({"Alpha/Sub header", "alpha 2/Sub header", "beta/first beta",
                                     "Beta/second beta"}));
    }

    void aBoardListsTheSlidesForEveryBoardAndItsOwn_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("board");
        QTest::addColumn<QStringList>("names");
        for (const QString& engine : TestInstall::engines()) {
            QTest::addRow("%s, front", qPrintable(engine))
                << engine << "Front" << QStringList{"Both", "Everywhere", "Front only"};
            // Board names match whatever their letter case.
            QTest::addRow("%s, drive-thru in other letters", qPrintable(engine))
                << engine << "DRIVE-THRU" << QStringList{"Both", "Everywhere"};
            QTest::addRow("%s, a board no slide names", qPrintable(engine))
                << engine << "Patio" << QStringList{"Everywhere"};
        }
    }

    void aBoardListsTheSlidesForEveryBoardAndItsOwn()
    {
        QFETCH(QString, engine);
        QFETCH(QString, board);
        QFETCH(QStringList, names);
        BREVIX_SKIP_UNLESS_ENGINE_READY(engine);
        TestInstall install(engine);
        install.addSlide("Everywhere");
        install.addSlide("Front only", {{"SlideBoards", "front"}});
        // Entries in the comma list are trimmed and the empty one after the last comma is ignored.
        install.addSlide("Both", {{"SlideBoards", " Drive-Thru ,Front,"}});
        // A list holding only blanks and a comma names no board, so the slide shows on every board
        // like Everywhere, and sorts first.
        install.addSlide("Blank names", {{"SlideBoards", " , "}});
        QStringList listed;
        auto list = BoardQueries::openDaySlides(install.db(), noon(2026, 1, 1), board);
        for (; !list->isEof(); list->moveNext())
            listed << list->text("SlideName");
        QCOMPARE(listed, QStringList{"Blank names"} + names);
    }

    void onlyTheFirstPropertiesRowIsReadAndWritten_data() { engineRows(); }

    void onlyTheFirstPropertiesRowIsReadAndWritten()
    {
        QFETCH(QString, engine);
        BREVIX_SKIP_UNLESS_ENGINE_READY(engine);
        TestInstall install(engine);
        // A second Properties row with other values; reads and writes must keep to the row
        // TestInstall made.
        install.db().run("INSERT INTO Properties (StartScreenPosition, ZipCode) "
                         "VALUES ('left', '99999')");
        // The value read is the first row's, not the 99999 just added.
        QCOMPARE(BoardQueries::readProperty(install.db(), "ZipCode"), QString("14588"));
        BoardQueries::writeProperty(install.db(), "ZipCode", "12345");
        QSqlQuery rows = install.db().run("SELECT ZipCode FROM Properties ORDER BY ZipCode");
        QStringList zips;
        while (rows.next())
            zips << rows.value(0).toString();
        // Sorted by value: the first row now holds 12345 and the added row still 99999.
        QCOMPARE(zips, QStringList({"12345", "99999"}));
    }

    void missingPropertiesRowIsNoCurrentRow_data() { engineRows(); }

    void missingPropertiesRowIsNoCurrentRow()
    {
        QFETCH(QString, engine);
        BREVIX_SKIP_UNLESS_ENGINE_READY(engine);
        TestInstall install(engine);
        // With no row the read throws instead of returning empty text.
        install.db().run("DELETE FROM Properties");
        try {
            BoardQueries::readProperty(install.db(), "ZipCode");
            QFAIL("read a missing row");
        } catch (const DbError& error) {
            QCOMPARE(error.kind(), DbError::Kind::NoCurrentRow);
        }
    }

    void openFailures_data()
    {
        // A null QByteArray means no file; QByteArray("\0", 0) is empty but not null, so it writes
        // a zero-byte file.
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<int>("kind");
        const int provider = int(DbError::Kind::ProviderFailure);
        QTest::newRow("a missing file") << QByteArray() << provider;
        QTest::newRow("an empty file") << QByteArray("\0", 0) << provider;
        QTest::newRow("a text file") << QByteArray("menu of the day\n") << provider;
        // The texts sqlite and password are markers the test turns into real SQLite files: one
        // without the board tables, one with them but checking another password.
        QTest::newRow("SQLite without the tables") << QByteArray("sqlite") << provider;
        QTest::newRow("another password")
            << QByteArray("password") << int(DbError::Kind::WrongPassword);
    }

    void openFailures()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, kind);
        QTemporaryDir dir;
        const QString file = dir.filePath("BrevixDB.mdb");
        if (content == "sqlite" || content == "password") {
            {
                // A named connection leaves the default one untouched; the inner block drops raw
                // before removeDatabase, which needs every handle to that connection gone.
                QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "raw");
                raw.setDatabaseName(file);
                QVERIFY(raw.open());
                if (content == "password") {
                    BoardSchema::create(raw);
                    // Storing the check value of another password makes a valid board file that
                    // the board's own password does not open.
                    QSqlQuery(raw).exec("UPDATE DatabasePassword SET PasswordCheck = '" +
                                        BoardSchema::passwordCheck("SOMETHING1") + "'");
                } else {
                    QSqlQuery(raw).exec("CREATE TABLE Unrelated (x)");
                }
                raw.close();
            }
            QSqlDatabase::removeDatabase("raw");
        } else if (!content.isNull()) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
        try {
            // open looks for the file of this name in the install folder.
            BoardDatabase::open(InstallFolder(dir.path()));
            QFAIL("opened a file that is no Board database");
        } catch (const DbError& error) {
            QCOMPARE(int(error.kind()), kind);
        }
        // When no file existed, a failed open must not leave an empty database behind.
        QVERIFY2(!content.isNull() || !QFile::exists(file), "opening must not create the file");
    }

    // The file holds the account digests; the journal SQLite writes beside it follows its mode.
    void aNewDatabaseFileIsReadableByItsOwnerOnly()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("BrevixDB.mdb");
        // reset closes the connection create returned, so the next open starts from the file
        // alone.
        BoardDatabase::create(file).reset();
        const auto db = BoardDatabase::open(InstallFolder(dir.path()));
        // The write makes SQLite create the -wal and -shm journal files, which the permission loop
        // below needs.
        db->run("UPDATE Properties SET ZipCode = '12345'");
        const auto ownerOnly =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
        QVERIFY(QFile::exists(file + "-wal"));
        for (const QString& path : {file, file + "-wal", file + "-shm"})
            QCOMPARE(QFile::permissions(path), ownerOnly);
    }

    // A file copied in or made by an older program may be readable by everyone; opening takes
    // the others' rights from it and its journal files, and leaves the owner's as they were.
    void anOpenedDatabaseFileIsTakenFromOthers_data()
    {
        QTest::addColumn<QFile::Permissions>("mode");
        QTest::addColumn<QFile::Permissions>("kept");
        const auto readWrite = QFile::ReadOwner | QFile::WriteOwner;
        const auto readOnly = QFileDevice::Permissions(QFile::ReadOwner);
        const auto everyoneReads = QFile::ReadGroup | QFile::ReadOther;
        QTest::newRow("readable by everyone") << (readWrite | everyoneReads) << readWrite;
        QTest::newRow("writable by everyone")
            << (readWrite | everyoneReads | QFile::WriteGroup | QFile::WriteOther) << readWrite;
        // A read-only owner mode must stay read-only: opening clears only the group and other
        // bits.
        QTest::newRow("read-only for everyone") << (readOnly | everyoneReads) << readOnly;
    }

    void anOpenedDatabaseFileIsTakenFromOthers()
    {
        QFETCH(QFile::Permissions, mode);
        QFETCH(QFile::Permissions, kept);
        QTemporaryDir dir;
        const QString file = dir.filePath("BrevixDB.mdb");
        BoardDatabase::create(file).reset();
        // The journal files live while a connection that wrote is open.
        const auto writer = BoardDatabase::openFile(file, BoardSchema::databasePassword());
        writer->run("UPDATE Properties SET ZipCode = '12345'");
        const QStringList parts{file, file + "-wal", file + "-shm"};
        for (const QString& path : parts)
            QVERIFY2(QFile::setPermissions(path, mode), qPrintable(path));

        // This second open is the one under test; it must rewrite the modes of the file and both
        // journal files.
        BoardDatabase::openFile(file, BoardSchema::databasePassword()).reset();

        // The nine permission bits only, so Qt's user bits, which follow whoever runs the test,
        // stay out of the comparison.
        const auto mask = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                          QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        for (const QString& path : parts)
            QVERIFY2((QFile::permissions(path) & mask) == kept, qPrintable(path));
    }

    // A disk that fills up while the tables are written must not leave a file that every later
    // attempt refuses as no Board database.
    void aCreationThatFailsLeavesNothingBehind()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("BrevixDB.mdb");
        {
            // A limit of zero stops any file from growing while full lives, so create must throw
            // and remove what it made.
            const FileSizeLimit full(0);
            QVERIFY_THROWS_EXCEPTION(DbError, BoardDatabase::create(file));
        }
        // Hidden files are listed too, so any leftover from the failed creation would show.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        // What the caller adds to the new tables belongs to the creation too.
        QVERIFY_THROWS_EXCEPTION(DbError, BoardDatabase::create(file, [](BoardDatabase& made) {
                                     made.run("INSERT INTO NoSuchTable VALUES (1)");
                                 }));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        // A clean creation afterwards works and gives an empty slide table; once its connections
        // close, only the database file is left.
        BoardDatabase::create(file).reset();
        QCOMPARE(BoardQueries::countSlides(
                     *BoardDatabase::openFile(file, BoardSchema::databasePassword())),
                 0);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"BrevixDB.mdb"}));
    }

    void aServerDatabaseWithoutTheTablesOrWithAnotherPasswordIsRefused()
    {
        BREVIX_SKIP_UNLESS_ENGINE_READY(QStringLiteral("postgresql"));
        TestServerDatabase empty;
        try {
            // A server database without the tables fails as a provider failure, like a file
            // without them.
            BoardDatabase::openServer(empty.address(), BoardSchema::databasePassword());
            QFAIL("opened a database without the tables");
        } catch (const DbError& error) {
            QCOMPARE(error.kind(), DbError::Kind::ProviderFailure);
        }
        BoardDatabase::createOnServer(empty.address()).reset();
        // Creating again where the tables already exist throws rather than reusing them.
        QVERIFY_THROWS_EXCEPTION(DbError, BoardDatabase::createOnServer(empty.address()));
        try {
            BoardDatabase::openServer(empty.address(), "SOMETHING1");
            QFAIL("opened with another password");
        } catch (const DbError& error) {
            QCOMPARE(error.kind(), DbError::Kind::WrongPassword);
        }
        ServerAddress wrongLogIn = empty.address();
        // A wrong log-in password fails before any board password check; any DbError will do.
        wrongLogIn.password += "x";
        QVERIFY_THROWS_EXCEPTION(
            DbError, BoardDatabase::openServer(wrongLogIn, BoardSchema::databasePassword()));
    }

    // A server that restarts ends every connection; the next statement opens a new one, but
    // never goes on outside the transaction it was part of.
    void aServerConnectionEndedBetweenStatementsIsOpenedAgain()
    {
        BREVIX_SKIP_UNLESS_ENGINE_READY(QStringLiteral("postgresql"));
        TestInstall install(QStringLiteral("postgresql"));
        install.addSlide("A");
        const QString name = install.folder().config().server().name;
        // Ends every other connection to the test database through an admin connection, as a
        // server restart would.
        const auto endConnections = [&] {
            TestServerDatabase::administer(QStringLiteral("SELECT pg_terminate_backend(pid) FROM "
                                                          "pg_stat_activity WHERE datname = '%1' "
                                                          "AND pid <> pg_backend_pid()")
                                               .arg(name));
        };
        BoardDatabase& db = install.db();

        endConnections();
        // Each single statement after the connections end succeeds, so the layer reconnects by
        // itself.
        QCOMPARE(BoardQueries::countSlides(db), 1);
        endConnections();
        db.run("UPDATE BoardSlides SET SlideName = 'A2'");
        endConnections();
        // A transaction whose first statement meets the ended connection also reconnects.
        db.inTransaction("One write", [&] { db.run("UPDATE BoardSlides SET SlideName = 'B'"); });

        // Here the connection ends between two statements of one transaction; going on over a new
        // connection would keep D without C, so the call throws and the table still reads B.
        QVERIFY_THROWS_EXCEPTION(DbError, db.inTransaction("Two writes", [&] {
            db.run("UPDATE BoardSlides SET SlideName = 'C'");
            endConnections();
            db.run("UPDATE BoardSlides SET SlideName = 'D'");
        }));
        auto names = db.run("SELECT SlideName FROM BoardSlides");
        QVERIFY(names.next());
        QCOMPARE(names.value(0).toString(), QString("B"));
    }

    // While the server is away a statement fails with words saying so; once it is back the
    // next statement works.
    void aServerAwayFailsEachStatementUntilItIsBack()
    {
        BREVIX_SKIP_UNLESS_ENGINE_READY(QStringLiteral("postgresql"));
        TestInstall install(QStringLiteral("postgresql"));
        const QString name = install.folder().config().server().name;
        // Refusing new connections and then ending the existing ones keeps the server away until
        // allow(true).
        const auto allow = [&](bool allowed) {
            TestServerDatabase::administer(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS %2")
                                               .arg(name, allowed ? "true" : "false"));
            if (!allowed)
                TestServerDatabase::administer(
                    QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE "
                                   "datname = '%1' AND pid <> pg_backend_pid()")
                        .arg(name));
        };
        allow(false);
        // Two attempts show that each statement fails on its own with the word lost, not only the
        // first after the loss.
        for (int action = 0; action < 2; ++action) {
            try {
                BoardQueries::countSlides(install.db());
                QFAIL("read from a server that is away");
            } catch (const DbError& error) {
                QVERIFY2(error.message().contains("lost"), qPrintable(error.message()));
            }
        }
        allow(true);
        // The next statement after allow(true) reconnects; the install holds no slides.
        QCOMPARE(BoardQueries::countSlides(install.db()), 0);
    }

    // Databases made before the showing window and the board names gain their columns.
    void anOlderDatabaseGainsTheOptionalColumns_data() { engineRows(); }

    void anOlderDatabaseGainsTheOptionalColumns()
    {
        QFETCH(QString, engine);
        BREVIX_SKIP_UNLESS_ENGINE_READY(engine);
        TestInstall install(engine);
        install.addSlide("Old");
        // Dropping every optional column rebuilds the shape of an older database; closeDb lets the
        // next open start from that shape.
        for (const QString& column : BoardSchema::optionalColumns())
            install.db().run(QString("ALTER TABLE BoardSlides DROP COLUMN %1").arg(column));
        install.closeDb();
        // Opening must add the columns back: the read gives empty weekdays and the update writes
        // two of them.
        const auto db = BoardDatabase::open(install.folder());
        auto list = BoardQueries::openDaySlides(*db, noon(2026, 1, 1));
        QCOMPARE(list->text("SlideName"), QString("Old"));
        QCOMPARE(list->text("SlideWeekdays"), QString());
        db->run("UPDATE BoardSlides SET SlideStartTime = '06:00', SlideBoards = 'Front'");
    }

    void conversions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("as");       // real, int16, bool
        QTest::addColumn<QString>("expected"); // the value, or the error kind
        QTest::newRow("a size") << "24"
                                << "real"
                                << "24";
        // Blanks around a number are accepted for reals.
        QTest::newRow("a size with blanks") << " 12.5 "
                                            << "real"
                                            << "12.5";
        QTest::newRow("letters for a size") << "big"
                                            << "real"
                                            << "TypeMismatch";
        QTest::newRow("an empty size") << ""
                                       << "real"
                                       << "TypeMismatch";
        QTest::newRow("a thickness") << "3"
                                     << "int16"
                                     << "3";
        // 40000 is past the int16 maximum of 32767, so it throws Overflow, not a type mismatch.
        QTest::newRow("a thickness beyond 16 bits") << "40000"
                                                    << "int16"
                                                    << "Overflow";
        QTest::newRow("True in capitals") << "TRUE"
                                          << "bool"
                                          << "1";
        QTest::newRow("False") << "False"
                               << "bool"
                               << "0";
        // Any non-zero number is true, as -1 is in the stored yes/no columns.
        QTest::newRow("a non-zero number") << "-1"
                                           << "bool"
                                           << "1";
        // Only numbers or the words true and false, in any case, convert to a bool.
        QTest::newRow("neither word nor number") << "yes"
                                                 << "bool"
                                                 << "TypeMismatch";
    }

    void conversions()
    {
        QFETCH(QString, text);
        QFETCH(QString, as);
        QFETCH(QString, expected);
        const SlideRecord record({{"Field", text}});
        QString result;
        try {
            if (as == "real")
                result = QString::number(record.toReal("Field"));
            else if (as == "int16")
                result = QString::number(record.toInt16("Field"));
            else
                result = QString::number(int(record.toBool("Field")));
        } catch (const DbError& error) {
            // Every error kind but Overflow is shown as TypeMismatch, so the rows cannot tell
            // other kinds apart.
            result = error.kind() == DbError::Kind::Overflow ? "Overflow" : "TypeMismatch";
        }
        QCOMPARE(result, expected);
    }
};

// QTEST_GUILESS_MAIN uses QCoreApplication, as nothing here needs widgets.
QTEST_GUILESS_MAIN(TestBoardDatabase)
#include "tst_boarddatabase.moc"
