/*
 * Tests the checks made on an install folder. firstInstallProblem reports only the first missing
 * piece, checking the database file, then the backgrounds folder, then DefaultBoard.jpg, and an
 * entry of the wrong kind (a folder for a file, or a file for a folder) counts as missing.
 * missingDriverProblem names the package that holds the configured engine's Qt SQL driver. Each
 * case lays out its files in a QTemporaryDir.
 */
#include "InstallFolder.h"
#include "Vendor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestInstallFolder : public QObject
{
    Q_OBJECT

private slots:
    // Each row names the entries made as empty files and those made as folders, plus the title
    // expected of the first problem.
    void checks_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("title"); // empty: nothing is missing
        const QString db = "BrevixDB.mdb", bg = "backgrounds", def = "DefaultBoard.jpg";
        QTest::newRow("complete, with an empty database file")
            << QStringList{db, def} << QStringList{bg} << "";
        QTest::newRow("no database")
            << QStringList{def} << QStringList{bg} << "Missing Database File BrevixDB.mdb";
        QTest::newRow("a folder named like the database")
            << QStringList{def} << QStringList{bg, db} << "Missing Database File BrevixDB.mdb";
        QTest::newRow("a file named backgrounds")
            << QStringList{db, def, bg} << QStringList{} << "Missing Folder Backgrounds";
        QTest::newRow("a folder named like the fallback picture")
            << QStringList{db} << QStringList{bg, def} << "Missing File DefaultBoard.jpg";
        // When both are missing the database is reported, not the backgrounds folder.
        QTest::newRow("database and backgrounds missing: only the first is told")
            << QStringList{def} << QStringList{} << "Missing Database File BrevixDB.mdb";
    }

    void checks()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, folders);
        QFETCH(QString, title);
        QTemporaryDir dir;
        for (const QString& file : files) {
            // Opening for writing creates the file and nothing is written, so even the database
            // file is zero bytes.
            QFile out(dir.filePath(file));
            QVERIFY(out.open(QIODevice::WriteOnly));
        }
        for (const QString& folder : folders)
            QVERIFY(QDir(dir.path()).mkdir(folder));
        InstallFolder folder(dir.path());
        const auto problem = firstInstallProblem(folder);
        // No problem is compared as an empty QString, so the complete folder matches its "" title.
        QCOMPARE(problem ? problem->title : QString(), title);
    }

    // An empty folder fails first on the database, so that message's full text is checked, with
    // Vendor::webAddress in place of %1.
    void messagesNameTheMissingPieceAndTheVendor()
    {
        QTemporaryDir dir;
        InstallFolder folder(dir.path());
        const auto problem = firstInstallProblem(folder);
        QVERIFY(problem);
        QCOMPARE(problem->text,
                 QString("The required database file named BrevixDB.mdb is missing from the folder "
                         "that this exe is located in. You may want to reinstall this application "
                         "from the setup file available at %1. This application will now close.")
                     .arg(Vendor::webAddress));
    }

    // A packaged install gets its drivers from packages of their own.
    void aMissingDriverNamesThePackageToInstall_data()
    {
        QTest::addColumn<BrevixConfig::Engine>("engine");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("package"); // empty: nothing is missing
        const auto sqlite = BrevixConfig::Engine::Sqlite;
        const auto server = BrevixConfig::Engine::PostgreSql;
        QTest::newRow("SQLite, its driver there") << sqlite << QStringList{"QSQLITE"} << "";
        QTest::newRow("SQLite, only the server's driver")
            << sqlite << QStringList{"QPSQL"} << "libqt6sql6-sqlite";
        QTest::newRow("PostgreSQL, its driver there") << server << QStringList{"QPSQL"} << "";
        QTest::newRow("PostgreSQL, only SQLite's driver")
            << server << QStringList{"QSQLITE"} << "libqt6sql6-psql";
    }

    void aMissingDriverNamesThePackageToInstall()
    {
        QFETCH(BrevixConfig::Engine, engine);
        QFETCH(QStringList, installed);
        QFETCH(QString, package);
        QTemporaryDir dir;
        // Only the PostgreSQL rows get a Brevix.conf that picks that engine and points to a
        // password file; the SQLite rows write no configuration at all.
        if (engine == BrevixConfig::Engine::PostgreSql) {
            QFile conf(dir.filePath("Brevix.conf"));
            QVERIFY(conf.open(QIODevice::WriteOnly));
            conf.write("[Database]\nEngine=postgresql\nHost=h\nName=m\nUser=u\n"
                       "PasswordFile=secret\n");
            QFile secret(dir.filePath("secret"));
            QVERIFY(secret.open(QIODevice::WriteOnly));
            // The password file stays empty and has only its owner's read and write bits set.
            QVERIFY(secret.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        }
        InstallFolder folder(dir.path());
        // A false result is taken as success here, and it must come before the driver check reads
        // folder.config().
        QVERIFY(!readConfiguration(folder));

        // The predicate answers from the row's installed list, so a driver counts as present only
        // when the row names it.
        const auto problem = missingDriverProblem(
            folder.config(), [&](const QString& driver) { return installed.contains(driver); });

        // Takes the word after the first "package " in the message and cuts it at the next blank;
        // for a text such as "install package libqt6sql6-psql and retry" this gives
        // "libqt6sql6-psql".
        QCOMPARE(problem ? problem->text.section("package ", 1).section(' ', 0, 0) : QString(),
                 package);
    }
};

QTEST_GUILESS_MAIN(TestInstallFolder)
#include "tst_installfolder.moc"
