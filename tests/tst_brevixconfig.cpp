/*
 * Checks how BrevixConfig::readFrom turns the Brevix.conf in an install folder into an engine,
 * server settings and a board name, and how it refuses bad files. A refusal is a thrown
 * ConfigError whose message starts with the file's path and a line number. Each test builds its
 * files in a fresh QTemporaryDir through write, which also sets their permissions. serverConf
 * supplies a complete PostgreSQL [Database] group that rows extend by appending lines. The last
 * two tests go through firstInstallProblem on an InstallFolder, so the same checks are also seen
 * from the start-up path.
 */
#include "BrevixConfig.h"
#include "ConfigError.h"
#include "InstallFolder.h"
#include "LogCapture.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

class TestBrevixConfig : public QObject
{
    Q_OBJECT

    static void write(const QString& file, const QByteArray& content,
                      QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
    {
        // A failed QVERIFY in this helper returns only from the helper: the test is still marked
        // failed, but the caller keeps running.
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
        out.close();
        // Permissions are set after the content is written, and they default to owner read and
        // write only, which is what the password-file rows call private.
        QVERIFY(out.setPermissions(permissions));
    }

    static QByteArray serverConf(const QByteArray& extra = {})
    {
        return "; the office server\n"
               "[Database]\n"
               "Engine=postgresql\n"
               "Host=db.example\n"
               "Name=menus\n"
               "User=board\n"
               "PasswordFile=secret\n" +
               extra;
    }

private slots:
    void withoutAFileTheBoardWorksOnItsFile()
    {
        // The folder holds no Brevix.conf at all, and the expected defaults are SQLite with the
        // machine's host name as the board name.
        QTemporaryDir dir;
        const BrevixConfig config = BrevixConfig::readFrom(dir.path());
        QCOMPARE(config.engine(), BrevixConfig::Engine::Sqlite);
        QCOMPARE(config.boardName(), QSysInfo::machineHostName());
    }

    void aServerConfigurationReadsEveryField()
    {
        QTemporaryDir dir;
        // The password keeps its comma and inner space, and the expected value is the first line
        // without its newline.
        write(dir.filePath("secret"), "pa,ss word\n");
        write(dir.filePath("Brevix.conf"),
              serverConf("Port = 6543\nSslMode=require\n\n[Board]\nName=Front counter\n"));
        const BrevixConfig config = BrevixConfig::readFrom(dir.path());
        QCOMPARE(config.engine(), BrevixConfig::Engine::PostgreSql);
        QCOMPARE(config.server().host, QString("db.example"));
        QCOMPARE(config.server().port, 6543);
        QCOMPARE(config.server().name, QString("menus"));
        QCOMPARE(config.server().user, QString("board"));
        QCOMPARE(config.server().password, QString("pa,ss word"));
        QCOMPARE(config.server().sslMode, QString("require"));
        QCOMPARE(config.boardName(), QString("Front counter"));
    }

    void errors_data()
    {
        // Each row gives the file's content, the state of the password file named "secret", and
        // the start of the expected message.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("passwordFile"); // private, shared or none
        QTest::addColumn<QString>("message");      // after "<file>, "
        QTest::newRow("a line that is no setting") << serverConf("Port 6543\n") << "private"
                                                   << "line 8: 'Port 6543' is neither";
        QTest::newRow("an unknown engine")
            << QByteArray("[Database]\nEngine=mysql\n") << "private"
            << "line 2: unknown engine 'mysql'; use sqlite or postgresql.";
        QTest::newRow("a missing host")
            << QByteArray("\n[Database]\nEngine=postgresql\nName=m\nUser=u\nPasswordFile=secret\n")
            << "private"
            << "line 2: [Database] needs a value for Host.";
        QTest::newRow("an empty user")
            << QByteArray("[Database]\nEngine=postgresql\nHost=h\nName=m\nUser=\n") << "private"
            << "line 5: [Database] needs a value for User.";
        // Readable by group and others, so the file is refused on the PasswordFile line.
        QTest::newRow("a password file others can read") << serverConf() << "shared"
                                                         << "line 7: the password file";
        QTest::newRow("no password file") << serverConf() << "none"
                                          << "line 7: the password file";
        // 70000 lies beyond the highest TCP port, 65535, so the value is refused even though it is
        // numeric.
        QTest::newRow("a port out of range") << serverConf("Port=70000\n") << "private"
                                             << "line 8: Port must be a number";
        QTest::newRow("an unknown setting") << QByteArray("[Database]\nHots=h\n") << "private"
                                            << "line 2: unknown setting Hots";
        QTest::newRow("an unknown group") << QByteArray("[Screen]\n") << "private"
                                          << "line 1: unknown group [Screen]";
        QTest::newRow("a setting before any group") << QByteArray("Engine=sqlite\n") << "private"
                                                    << "line 1: a setting before any [group].";
        QTest::newRow("a setting twice") << serverConf("Host=other\n") << "private"
                                         << "line 8: Host is set a second time.";
        QTest::newRow("a board name with a comma") << QByteArray("[Board]\nName=a,b\n") << "private"
                                                   << "line 2: a board name cannot";
    }

    void errors()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, passwordFile);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const auto owner = QFile::ReadOwner | QFile::WriteOwner;
        // For "none" nothing is written, so PasswordFile=secret names a file that does not exist.
        if (passwordFile == "private")
            write(dir.filePath("secret"), "pw\n", owner);
        else if (passwordFile == "shared")
            write(dir.filePath("secret"), "pw\n", owner | QFile::ReadGroup | QFile::ReadOther);
        write(dir.filePath("Brevix.conf"), content);
        try {
            // The returned value is ignored: reaching the next line at all means the file was
            // accepted, which fails the row.
            BrevixConfig::readFrom(dir.path());
            QFAIL("read a configuration it should refuse");
        } catch (const ConfigError& error) {
            // The message must begin with the full path of Brevix.conf, then ", ", then the row's
            // text. startsWith lets rows give only the opening words.
            const QString expectedStart = dir.filePath("Brevix.conf") + ", " + message;
            QVERIFY2(error.message().startsWith(expectedStart), qPrintable(error.message()));
        }
    }

    void tlsIsVerifiedUnlessTheServerIsOnThisMachine_data()
    {
        // Each row gives the host, the SslMode line, the mode expected from effectiveSslMode, and
        // whether exactly one brevix.db warning is expected.
        QTest::addColumn<QByteArray>("host");
        QTest::addColumn<QByteArray>("sslMode"); // the line's value; "absent" for no line
        QTest::addColumn<QString>("effective");
        QTest::addColumn<bool>("warns");
        // A remote host with no SslMode, or an empty one, gets verify-full. Loopback addresses,
        // localhost in any letter case and a socket folder path get prefer.
        QTest::newRow("a remote host, no line")
            << QByteArray("db.example") << QByteArray("absent") << "verify-full" << false;
        QTest::newRow("a remote host, empty")
            << QByteArray("10.0.0.7") << QByteArray("") << "verify-full" << false;
        // "127.example" is a name, not an address in 127/8, so it counts as remote.
        QTest::newRow("a host that only starts like loopback")
            << QByteArray("127.example") << QByteArray("absent") << "verify-full" << false;
        QTest::newRow("loopback") << QByteArray("127.0.0.1") << QByteArray("absent") << "prefer"
                                  << false;
        QTest::newRow("loopback elsewhere in 127/8")
            << QByteArray("127.4.5.6") << QByteArray("") << "prefer" << false;
        QTest::newRow("IPv6 loopback")
            << QByteArray("::1") << QByteArray("absent") << "prefer" << false;
        QTest::newRow("localhost")
            << QByteArray("LocalHost") << QByteArray("absent") << "prefer" << false;
        // A host beginning with '/' is a Unix socket folder for PostgreSQL, so the server is on
        // this machine.
        QTest::newRow("a socket folder")
            << QByteArray("/run/postgresql") << QByteArray("absent") << "prefer" << false;
        // A weaker mode set explicitly for a remote host is kept as written but logged once.
        // verify-ca is kept without a warning, and so is disable on loopback.
        QTest::newRow("remote, disable")
            << QByteArray("db.example") << QByteArray("disable") << "disable" << true;
        QTest::newRow("remote, prefer")
            << QByteArray("db.example") << QByteArray("prefer") << "prefer" << true;
        QTest::newRow("remote, require")
            << QByteArray("db.example") << QByteArray("require") << "require" << true;
        QTest::newRow("remote, verify-ca")
            << QByteArray("db.example") << QByteArray("verify-ca") << "verify-ca" << false;
        QTest::newRow("loopback, disable")
            << QByteArray("127.0.0.1") << QByteArray("disable") << "disable" << false;
    }

    void tlsIsVerifiedUnlessTheServerIsOnThisMachine()
    {
        QFETCH(QByteArray, host);
        QFETCH(QByteArray, sslMode);
        QFETCH(QString, effective);
        QFETCH(bool, warns);
        QTemporaryDir dir;
        write(dir.filePath("secret"), "pw\n");
        // "absent" writes no line, while an empty sslMode writes "SslMode=" with no value; both
        // rows expect the same default.
        const QByteArray modeLine =
            sslMode == "absent" ? QByteArray() : "SslMode=" + sslMode + "\n";
        write(dir.filePath("Brevix.conf"), "[Database]\nEngine=postgresql\nHost=" + host +
                                               "\nName=m\nUser=u\nPasswordFile=secret\n" +
                                               modeLine);
        // The capture must exist before readFrom, since the warning is logged while the file is
        // read.
        const LogCapture log;
        const BrevixConfig config = BrevixConfig::readFrom(dir.path());
        QCOMPARE(config.server().effectiveSslMode(), effective);
        const QStringList warnings = log.linesOf("brevix.db");
        QCOMPARE(warnings.size(), warns ? 1 : 0);
        // The warning must quote the setting as written, e.g. "SslMode=require".
        if (warns)
            QVERIFY2(warnings.first().contains("SslMode=" + sslMode), qPrintable(warnings.first()));
    }

    void anAuthorityCertificateIsFoundBesideTheFile()
    {
        QTemporaryDir dir;
        write(dir.filePath("secret"), "pw\n");
        // A relative SslRootCert is resolved against the folder holding Brevix.conf.
        write(dir.filePath("Brevix.conf"), serverConf("SslRootCert=chain-ca.crt\n"));
        QCOMPARE(BrevixConfig::readFrom(dir.path()).server().sslRootCert,
                 dir.filePath("chain-ca.crt"));
    }

    void theStartChecksTheConfigurationFirst()
    {
        QTemporaryDir dir;
        write(dir.filePath("Brevix.conf"), "[Database]\nEngine=oracle\n");
        InstallFolder folder(dir.path());
        const auto problem = firstInstallProblem(folder);
        QVERIFY(problem);
        // The problem's title names the file, and its text carries the same line-numbered message
        // that readFrom gives.
        QCOMPARE(problem->title, QString("Brevix.conf Cannot Be Used"));
        QVERIFY(problem->text.contains("line 2: unknown engine 'oracle'"));
    }

    // On a server the board's file is its offline copy, made when first needed.
    void onAServerTheDatabaseFileMayBeMissing()
    {
        // Brevix.conf, the password file, an empty DefaultBoard.jpg and a backgrounds folder are
        // made, while no database file is written.
        QTemporaryDir dir;
        write(dir.filePath("secret"), "pw\n");
        write(dir.filePath("Brevix.conf"), serverConf());
        write(dir.filePath("DefaultBoard.jpg"), "");
        QVERIFY(QDir(dir.path()).mkdir("backgrounds"));
        InstallFolder folder(dir.path());
        const auto problem = firstInstallProblem(folder);
        // On failure the problem's text is printed; otherwise the message is an unused empty
        // string.
        QVERIFY2(!problem, problem ? qPrintable(problem->text) : "");
    }
};

// The tests need no widgets, so a GUI-less application runs them.
QTEST_GUILESS_MAIN(TestBrevixConfig)
#include "tst_brevixconfig.moc"
