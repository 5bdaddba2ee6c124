/*
 * Tests BoardAutostart, which starts the board at log-in by writing a desktop entry under the
 * autostart folder, a systemd user unit, and a link to the unit in graphical-session.target.wants,
 * all below a temporary configuration folder. No program is run: ScriptedPrompts only records each
 * command line in started, so the tests check which systemctl calls would be made. Most tests
 * switch off again at their end because root and config are shared by every test in the class.
 */
#include "BoardAutostart.h"
#include "LogCapture.h"
#include "ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// The path is only recorded, never run, so it need not exist where the tests run.
const QString systemctl = "/usr/bin/systemctl";

// A missing or unreadable file gives an empty string, which then fails the contains checks.
QString contentOf(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
}

// An install folder of the given name with the two templates beside the board program.
QString makeInstall(const QTemporaryDir& root, const QString& name)
{
    const QString folder = root.filePath(name);
    QDir().mkpath(folder);
    // The templates named by unitName and entryName are copied from BREVIX_AUTOSTART_TEMPLATES
    // into the folder; the returned program path lies beside them.
    for (const char* file : {BoardAutostart::unitName, BoardAutostart::entryName})
        QFile::copy(QString(BREVIX_AUTOSTART_TEMPLATES "/") + file, folder + "/" + file);
    return folder + "/Board-Brevix";
}
} // namespace

// The log-in start files under a temporary configuration folder; programs are only recorded.
class TestBoardAutostart : public QObject
{
    Q_OBJECT

    QTemporaryDir root;
    QTemporaryDir config;
    ScriptedPrompts prompts;

private slots:
    // Only the recorded commands are reset; the configuration folder carries over between tests.
    void init() { prompts.started.clear(); }

    void switchingOnWritesTheEntryTheUnitAndItsLink_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("exec");      // after the folder's path, in the entry
        QTest::addColumn<QString>("execStart"); // after the folder's path, in the unit

        // Expected texts start after the root path and end at the closing quote. A percent sign is
        // doubled in both files; in the entry a quote or dollar gets two backslashes before it,
        // while in the unit a quote gets one backslash and a dollar is doubled.
        QTest::newRow("a plain path") << "brevix"
                                      << "brevix/Board-Brevix\""
                                      << "brevix/Board-Brevix\"";
        QTest::newRow("blanks and a percent sign") << "Menu Board 100%"
                                                   << "Menu Board 100%%/Board-Brevix\""
                                                   << "Menu Board 100%%/Board-Brevix\"";
        QTest::newRow("quotes and a dollar sign") << "Chef \"Best\" $5"
                                                  << "Chef \\\\\"Best\\\\\" \\\\$5/Board-Brevix\""
                                                  << "Chef \\\"Best\\\" $$5/Board-Brevix\"";
    }

    void switchingOnWritesTheEntryTheUnitAndItsLink()
    {
        QFETCH(QString, folder);
        QFETCH(QString, exec);
        QFETCH(QString, execStart);
        BoardAutostart autostart(makeInstall(root, folder), config.path(), systemctl, prompts);
        QVERIFY(!autostart.isOn());

        QVERIFY(autostart.switchOn());

        QVERIFY(autostart.isOn());
        QCOMPARE(autostart.entryFile(), config.path() + "/autostart/brevix-board.desktop");
        const QString entry = contentOf(autostart.entryFile());
        // The newlines on both sides make it match a whole Exec line with nothing after the
        // closing quote.
        QVERIFY2(entry.contains("\nExec=\"" + root.path() + "/" + exec + "\n"), qPrintable(entry));
        QVERIFY(entry.contains("\nX-systemd-skip=true\n"));
        const QString unit = contentOf(config.path() + "/systemd/user/brevix-board.service");
        QVERIFY2(unit.contains("\nExecStart=\"" + root.path() + "/" + execStart + "\n"),
                 qPrintable(unit));
        QVERIFY(unit.contains("\nRestart=always\n"));
        QVERIFY(unit.contains("\nWantedBy=graphical-session.target\n"));
        const QFileInfo link(config.path() +
                             "/systemd/user/graphical-session.target.wants/brevix-board.service");
        QVERIFY(link.isSymLink());
        QCOMPARE(link.symLinkTarget(), autostart.unitFile());
        // Switching on reloads the user's systemd once and starts nothing else.
        QCOMPARE(prompts.started, (QList<QStringList>{{systemctl, "--user", "daemon-reload"}}));
        QVERIFY(autostart.switchOff());
    }

    void switchingOffRemovesAllThreeWhicheverAreThere()
    {
        BoardAutostart autostart(makeInstall(root, "off"), config.path(), systemctl, prompts);
        QVERIFY(autostart.switchOn());
        // Removing the unit leaves the link dangling, a case where QFileInfo::exists alone would
        // call it absent.
        QVERIFY(QFile::remove(autostart.unitFile())); // the link now dangles

        QVERIFY(autostart.switchOff());

        QVERIFY(!autostart.isOn());
        for (const QString& file :
             {autostart.entryFile(), autostart.unitFile(), autostart.enableLink()})
            QVERIFY2(!QFileInfo(file).exists() && !QFileInfo(file).isSymLink(), qPrintable(file));
        // One daemon-reload comes from switching on and one from switching off.
        QCOMPARE(prompts.started.size(), 2);
        QCOMPARE(prompts.started.last(), (QStringList{systemctl, "--user", "daemon-reload"}));
        // A second switchOff with nothing left to remove still succeeds.
        QVERIFY(autostart.switchOff());
    }

    // The user's own copy would hide the package's unit from systemd, and could name an old path.
    void anInstalledUnitIsEnabledAsItIsAndAnOldCopyGoes()
    {
        const QString board = makeInstall(root, "packaged");
        const QString packagedUnit = root.filePath("lib-systemd-user/brevix-board.service");
        QVERIFY(QDir().mkpath(QFileInfo(packagedUnit).absolutePath()));
        QVERIFY(
            QFile::copy(QFileInfo(board).absolutePath() + "/brevix-board.service", packagedUnit));
        // Without a packaged unit the object writes its own copy into the user's folder, the old
        // copy the next switchOn must remove.
        BoardAutostart oldCopy(board, config.path(), systemctl, prompts);
        QVERIFY(oldCopy.switchOn());
        BoardAutostart autostart(board, config.path(), systemctl, prompts, packagedUnit);

        QVERIFY(autostart.switchOn());

        QVERIFY(autostart.isOn());
        QVERIFY(QFileInfo::exists(autostart.entryFile()));
        // With a packaged unit the user's copy is gone and the link points at the packaged file
        // instead.
        QVERIFY(!QFileInfo::exists(autostart.unitFile()));
        QCOMPARE(QFileInfo(autostart.enableLink()).symLinkTarget(), packagedUnit);
        QVERIFY(autostart.switchOff());
        QVERIFY(!autostart.isOn());
        // Switching off removes the link but leaves the packaged unit in place.
        QVERIFY(QFileInfo::exists(packagedUnit));
    }

    void withoutSystemctlOnlyTheFilesAreWritten()
    {
        // An empty systemctl path means nothing is started, not even by stopUnit.
        BoardAutostart autostart(makeInstall(root, "nosystemd"), config.path(), QString(), prompts);
        QVERIFY(autostart.switchOn());
        autostart.stopUnit();
        QVERIFY(autostart.switchOff());
        QCOMPARE(prompts.started, QList<QStringList>{});
    }

    void aMissingTemplateIsReportedAndLogged()
    {
        const QString board = makeInstall(root, "incomplete");
        // Only the unit template is removed; the entry template stays.
        QVERIFY(QFile::remove(QFileInfo(board).absolutePath() + "/brevix-board.service"));
        BoardAutostart autostart(board, config.path(), systemctl, prompts);
        LogCapture log;

        QVERIFY(!autostart.switchOn());

        QVERIFY(!autostart.isOn());
        // The failure text names the missing template, and the single line logged under
        // brevix.admin carries that same text.
        QVERIFY(autostart.failure().contains("brevix-board.service"));
        QCOMPARE(log.linesOf("brevix.admin").size(), 1);
        QVERIFY(log.linesOf("brevix.admin")[0].contains(autostart.failure()));
        QVERIFY(autostart.switchOff());
    }

    // A board the unit runs would be restarted by systemd after a plain SIGTERM.
    void stoppingStopsTheUnitOnlyWhenItIsEnabled()
    {
        // Before switching on there is no enabled unit, so stopUnit starts nothing.
        BoardAutostart autostart(makeInstall(root, "stop"), config.path(), systemctl, prompts);
        autostart.stopUnit();
        QCOMPARE(prompts.started, QList<QStringList>{});

        QVERIFY(autostart.switchOn());
        prompts.started.clear();
        autostart.stopUnit();
        QCOMPARE(prompts.started,
                 (QList<QStringList>{{systemctl, "--user", "stop", "brevix-board.service"}}));
        QVERIFY(autostart.switchOff());
    }

    void theUsersConfigurationFolderFollowsXdgConfigHome_data()
    {
        QTest::addColumn<QByteArray>("xdgConfigHome");
        QTest::addColumn<QString>("expected"); // below the temporary home
        // HOME in the expected path stands for the temporary home and is replaced at the
        // comparison; a relative XDG_CONFIG_HOME falls back to .config under HOME, as when it is
        // unset.
        QTest::newRow("set") << QByteArray("/elsewhere/config") << "/elsewhere/config";
        QTest::newRow("unset") << QByteArray() << "HOME/.config";
        QTest::newRow("relative, so ignored") << QByteArray("config") << "HOME/.config";
    }

    void theUsersConfigurationFolderFollowsXdgConfigHome()
    {
        QFETCH(QByteArray, xdgConfigHome);
        QFETCH(QString, expected);
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldXdg = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home.path().toUtf8());
        if (xdgConfigHome.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", xdgConfigHome);

        const BoardAutostart autostart =
            BoardAutostart::forThisUser("/opt/brevix/Board-Brevix", prompts);
        // The environment is put back before comparing, because a failed QCOMPARE returns from the
        // test and would leave HOME and XDG_CONFIG_HOME pointing at a removed temporary folder.
        qputenv("HOME", oldHome);
        if (oldXdg.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldXdg);
        QCOMPARE(autostart.entryFile(), QString(expected).replace("HOME", home.path()) +
                                            "/autostart/brevix-board.desktop");
    }
};

QTEST_MAIN(TestBoardAutostart)
#include "tst_boardautostart.moc"
