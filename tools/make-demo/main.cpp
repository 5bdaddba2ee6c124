// Lays out the sample content of an install folder: the database with its settings row and
// sample slides, the background pictures and the fallback picture.
#include "BoardDatabase.h"
#include "DemoPictures.h"
#include "DemoSlides.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: brevix-make-demo FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    try {
        if (!folder.mkpath(QStringLiteral("backgrounds")))
            throw std::runtime_error("cannot make the backgrounds folder");
        DemoPictures::writeBackgrounds(folder.filePath(QStringLiteral("backgrounds")));
        DemoPictures::writeDefaultBoard(folder.filePath(QStringLiteral("DefaultBoard.jpg")));

        // Built beside the target and renamed into place, so no half-made database remains.
        const QString target = folder.filePath(QStringLiteral("BrevixDB.mdb"));
        const QString partial = target + QStringLiteral(".new");
        QFile::remove(partial);
        {
            auto db = BoardDatabase::create(partial);
            DemoSlides::write(*db);
        }
        QFile::remove(target);
        if (!QFile::rename(partial, target))
            throw std::runtime_error("cannot move the database into place");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brevix-make-demo: %s\n", error.what());
        return 1;
    }
    return 0;
}
