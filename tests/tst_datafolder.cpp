/*
 * Checks how DataFolder picks the folder the programs read and write: the programs' own folder, or
 * a per-user folder filled from a sample tree, with a fake packaged layout built under a temporary
 * root for each case. put() lays out files and folders and contentsOf() reads them back in the
 * same map form, so a case can state what the user's folder should hold after prepare(). The file
 * also tests how the per-user folder follows XDG_DATA_HOME, and the message DisplayCheck gives
 * when no display is reachable.
 */
#include "DataFolder.h"
#include "DisplayCheck.h"
#include "LogCapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// A database configuration whose password file is named relative to the folder, placed beside a
// file of that name in the chain case.
const QString chainConf =
    "[Database]\nEngine=postgresql\nHost=h\nName=m\nUser=u\nPasswordFile=secret\n";

// A name ending in a slash is a folder; any other is a file holding the text given.
void put(const QString& folder, const QMap<QString, QString>& entries)
{
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        const QString path = folder + "/" + entry.key();
        // A folder entry makes the folder itself; a file entry makes its parent, so
        // "backgrounds/Red.jpg" creates "backgrounds" first.
        QDir().mkpath(entry.key().endsWith('/') ? path : QFileInfo(path).absolutePath());
        if (entry.key().endsWith('/'))
            continue;
        QFile file(path);
        // QVERIFY returns from put() on failure, so the entries after a file that cannot be opened
        // are not written.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(entry.value().toUtf8());
        // Files start out readable and writable by their owner only, the same permissions the
        // copied sample database is later checked for.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
}

// What a folder holds, as put() takes it: files with their text, folders with a slash.
QMap<QString, QString> contentsOf(const QString& folder)
{
    QMap<QString, QString> found;
    // Walks every level below the folder; a folder that does not exist yields an empty map, which
    // is what the cases that never use the user's folder expect.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Names relative to the folder, with "/" between levels, so they match the keys put()
        // takes.
        const QString name = QDir(folder).relativeFilePath(info.filePath());
        // A file that cannot be opened is left out of the map.
        QFile file(info.filePath());
        if (info.isDir())
            found[name + "/"] = QString();
        else if (file.open(QIODevice::ReadOnly))
            found[name] = QString::fromUtf8(file.readAll());
    }
    return found;
}
} // namespace

// Where the programs keep their data: beside them, or in the user's folder under a fake
// packaged tree (programs in usr/lib/brevix, the sample in usr/share/brevix/sample).
class TestDataFolder : public QObject
{
    Q_OBJECT

    using Entries = QMap<QString, QString>;
    // The sample tree prepare() copies from, placed only when a case asks for it.
    const Entries sample{{"BrevixDB.mdb", "sample db"},
                         {"DefaultBoard.jpg", "sample picture"},
                         {"backgrounds/Red.jpg", "red"}};

private slots:
    void theRule_data()
    {
        QTest::addColumn<Entries>("beside");
        QTest::addColumn<Entries>("user");
        QTest::addColumn<bool>("withSample");
        QTest::addColumn<bool>("usesUser");
        // Folders appear with a trailing slash and an empty text, as contentsOf() reports them.
        QTest::addColumn<Entries>("userAfter"); // what the user's folder then holds

        // Lacks "backgrounds/Red.jpg", so the case that keeps this folder as it is also proves
        // that prepare() does not add it.
        const Entries mine{
            {"BrevixDB.mdb", "my db"}, {"DefaultBoard.jpg", "my picture"}, {"backgrounds/", ""}};
        QTest::newRow("a database beside the programs: the install folder as always")
            << Entries{{"BrevixDB.mdb", "db"}} << Entries{} << true << false << Entries{};
        QTest::newRow("Brevix.conf beside the programs: a chain board's install folder")
            << Entries{{"Brevix.conf", ""}} << Entries{} << true << false << Entries{};
        QTest::newRow("the user's folder already laid out stays as it is")
            << Entries{} << mine << false << true << (mine);
        QTest::newRow("neither: laid out from the sample")
            << Entries{} << Entries{} << true << true
            << (Entries{{"BrevixDB.mdb", "sample db"},
                        {"DefaultBoard.jpg", "sample picture"},
                        {"backgrounds/", ""},
                        {"backgrounds/Red.jpg", "red"}});
        QTest::newRow("only what the user's folder lacks comes from the sample")
            << Entries{} << Entries{{"DefaultBoard.jpg", "my picture"}, {"backgrounds/", ""}}
            << true << true
            << (Entries{{"BrevixDB.mdb", "sample db"},
                        {"DefaultBoard.jpg", "my picture"},
                        {"backgrounds/", ""}});
        // A Brevix.conf in the user's folder keeps the sample database out, while the sample's
        // pictures and backgrounds are still copied.
        QTest::newRow("a chain's folder gets no sample database to stand in for the server's")
            << Entries{} << Entries{{"Brevix.conf", chainConf}, {"secret", "pw"}} << true << true
            << (Entries{{"Brevix.conf", chainConf},
                        {"secret", "pw"},
                        {"DefaultBoard.jpg", "sample picture"},
                        {"backgrounds/", ""},
                        {"backgrounds/Red.jpg", "red"}});
        // With no sample to copy, the user's folder is not even created.
        QTest::newRow("neither, and no sample: the programs' folder, whose checks tell")
            << Entries{} << Entries{} << false << false << Entries{};
    }

    void theRule()
    {
        QFETCH(Entries, beside);
        QFETCH(Entries, user);
        QFETCH(bool, withSample);
        QFETCH(bool, usesUser);
        QFETCH(Entries, userAfter);
        QTemporaryDir root;
        const QString programs = root.filePath("usr/lib/brevix");
        const QString userFolder = root.filePath("data/brevix");
        // The programs' folder always exists, even when it holds nothing.
        QVERIFY(QDir().mkpath(programs));
        put(programs, beside);
        if (!user.isEmpty()) {
            QVERIFY(QDir().mkpath(userFolder));
            put(userFolder, user);
        }
        if (withSample)
            put(root.filePath("usr/share/brevix/sample"), sample);

        const DataFolder data(programs, userFolder);
        // prepare() returns an empty result on success and a problem with text otherwise; every
        // row here must succeed.
        QVERIFY(!data.prepare());

        QCOMPARE(data.folder().path(), usesUser ? userFolder : programs);
        QCOMPARE(data.folder().programFolder(), programs);
        QCOMPARE(contentsOf(userFolder), userAfter);
        // The permission check applies only when the database came from the sample. The mask keeps
        // the owner, group and other bits and drops Qt's bits for the current user, which repeat
        // the owner's here.
        if (usesUser && !user.contains("BrevixDB.mdb") && userAfter.contains("BrevixDB.mdb"))
            QCOMPARE(QFile(userFolder + "/BrevixDB.mdb").permissions() & 0x7077,
                     QFile::ReadOwner | QFile::WriteOwner);
    }

    void aFolderThatCannotBeMadeIsToldWithWhatToDo()
    {
        QTemporaryDir root;
        const QString programs = root.filePath("usr/lib/brevix");
        put(root.filePath("usr/share/brevix/sample"), sample);
        QVERIFY(QDir().mkpath(programs));
        // A plain file named "data" at the root stops data/brevix from being created.
        put(root.path(), {{"data", "a file where a folder should be"}});
        const QString userFolder = root.filePath("data/brevix");
        LogCapture log;

        const auto problem = DataFolder(programs, userFolder).prepare();

        QVERIFY(problem);
        QVERIFY2(problem->text.contains(userFolder) && problem->text.contains("XDG_DATA_HOME"),
                 qPrintable(problem->text));
        // Exactly one line in the "brevix.db" category, naming the folder that could not be made.
        QCOMPARE(log.linesOf("brevix.db").size(), 1);
        QVERIFY(log.linesOf("brevix.db")[0].contains(userFolder));
    }

    void theUsersFolderFollowsXdgDataHome_data()
    {
        QTest::addColumn<QString>("dataHome");
        // A relative value is measured from nothing: the expected path falls back to the home
        // folder's default.
        QTest::addColumn<QString>("expected"); // after the home folder when relative
        QTest::newRow("set") << "/srv/shop"
                             << "/srv/shop/brevix";
        // An empty value is set, not removed, and must be treated as unset.
        QTest::newRow("unset") << "" << QDir::homePath() + "/.local/share/brevix";
        QTest::newRow("relative, so ignored")
            << "shop" << QDir::homePath() + "/.local/share/brevix";
    }

    void theUsersFolderFollowsXdgDataHome()
    {
        QFETCH(QString, dataHome);
        QFETCH(QString, expected);
        const QByteArray before = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dataHome.toUtf8());
        const QString found = DataFolder::userFolderOfThisUser();
        // Restored before the comparison, since a failing QCOMPARE returns at once and would leave
        // the variable changed for the later rows.
        qputenv("XDG_DATA_HOME", before);
        QCOMPARE(found, expected);
    }

    void withoutADisplayTheProgramSaysWhatToDo_data()
    {
        QTest::addColumn<QStringList>("variables"); // NAME=value
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("told");
        QTest::newRow("nothing set") << QStringList{} << QStringList{} << true;
        QTest::newRow("an X display") << QStringList{"DISPLAY=:0"} << QStringList{} << false;
        QTest::newRow("a Wayland display")
            << QStringList{"WAYLAND_DISPLAY=wayland-0"} << QStringList{} << false;
        QTest::newRow("an empty DISPLAY") << QStringList{"DISPLAY="} << QStringList{} << true;
        QTest::newRow("X asked for, no display")
            << QStringList{"QT_QPA_PLATFORM=xcb"} << QStringList{} << true;
        QTest::newRow("offscreen needs none")
            << QStringList{"QT_QPA_PLATFORM=offscreen"} << QStringList{} << false;
        QTest::newRow("offscreen on the command line")
            << QStringList{} << QStringList{"prog", "-platform", "offscreen"} << false;
    }

    void withoutADisplayTheProgramSaysWhatToDo()
    {
        QFETCH(QStringList, variables);
        QFETCH(QStringList, arguments);
        QFETCH(bool, told);
        // Starts empty rather than from the system, so the host's own DISPLAY cannot change the
        // outcome.
        QProcessEnvironment environment;
        for (const QString& variable : variables)
            environment.insert(variable.section('=', 0, 0), variable.section('=', 1));

        const QString message =
            DisplayCheck::missingDisplayMessage("Board-Brevix", environment, arguments);

        // An empty message means the program may start; a non-empty one is the single line it
        // prints, prefixed with the program's name.
        QCOMPARE(!message.isEmpty(), told);
        if (told)
            QVERIFY2(message.startsWith("Board-Brevix: ") && message.contains("DISPLAY") &&
                         message.contains("desktop session") && !message.contains('\n'),
                     qPrintable(message));
    }
};

// Runs without a GUI application, so the tests need no display of their own.
QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_datafolder.moc"
