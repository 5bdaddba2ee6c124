#pragma once

#include "BoardDatabase.h"
#include "InstallFolder.h"
#include "TestServerDatabase.h"

#include <QColor>
#include <QHash>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

// A complete install folder in a temporary folder: a real database with its settings row,
// two small background pictures and the fallback picture, each a flat, known colour. The
// settings name a weather site on loopback that refuses at once, for the programs a test starts.
// The database is a SQLite file, or with "postgresql" a new database on the private server,
// named in a Brevix.conf in the folder.
class TestInstall
{
public:
    static const QColor redBackground;   // backgrounds/Red.jpg
    static const QColor greenBackground; // backgrounds/Green.jpg
    static const QColor fallbackColour;  // DefaultBoard.jpg

    explicit TestInstall(const QString& engine = QStringLiteral("sqlite"));
    // The engines the database suites run on, for a "engine" column of their cases.
    static QStringList engines() { return {"sqlite", "postgresql"}; }

    // With Brevix.conf as a program would have read it at its start.
    InstallFolder folder() const { return InstallFolder(m_dir.path(), m_config); }
    QString path() const { return m_dir.path(); }
    // A connection of the test's own, as another program would hold it.
    BoardDatabase& db() { return *m_db; }
    void closeDb() { m_db.reset(); }

    // Adds a valid "Single" slide with a heading in section 1; fields override the defaults.
    qint64 addSlide(const QString& name, const QHash<QString, QVariant>& fields = {});
    static void writePicture(const QString& file, const QColor& colour);
    // A Brevix.conf in the folder naming the server database, and its password file.
    static void writeServerConfig(const QString& folder, const ServerAddress& server);

private:
    void useServer();

    QTemporaryDir m_dir;
    BrevixConfig m_config;
    std::unique_ptr<TestServerDatabase> m_server;
    std::unique_ptr<BoardDatabase> m_db;
};
