#pragma once

#include "BoardDatabase.h"
#include "InstallFolder.h"

#include <QColor>
#include <QHash>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

// A complete install folder in a temporary folder: a real database with its settings row,
// two small background pictures and the fallback picture, each a flat, known colour.
class TestInstall
{
public:
    static const QColor redBackground;   // backgrounds/Red.jpg
    static const QColor greenBackground; // backgrounds/Green.jpg
    static const QColor fallbackColour;  // DefaultBoard.jpg

    TestInstall();

    InstallFolder folder() const { return InstallFolder(m_dir.path()); }
    QString path() const { return m_dir.path(); }
    // A connection of the test's own, as another program would hold it.
    BoardDatabase& db() { return *m_db; }
    void closeDb() { m_db.reset(); }

    // Adds a valid "Single" slide with a heading in section 1; fields override the defaults.
    qint64 addSlide(const QString& name, const QHash<QString, QVariant>& fields = {});
    static void writePicture(const QString& file, const QColor& colour);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<BoardDatabase> m_db;
};
