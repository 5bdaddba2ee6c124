#pragma once

#include "InstallFolder.h"
#include "SlideDrawer.h"
#include "SlideRecord.h"

#include <QDateTime>
#include <QSize>
#include <QStringList>
#include <memory>
#include <optional>

class BoardDatabase;
class Clock;
class SlideSurface;

// Draws the slides of an install folder's database into PNG files, exactly as the board
// shows them, for people and tests without a screen.
class SlidePngExporter
{
public:
    SlidePngExporter(const InstallFolder& folder, const Clock& clock);

    // The slides the board shows at that moment, or with all every slide, into outputFolder
    // as "NN Slide name.png", drawn one after the other as in one pass of the board. The
    // footer's date and time come from the renderer's clock. A chain's board is drawn from its
    // own copy, or from the server before its first copy. Each file appears whole or not
    // at all. Throws std::runtime_error with a message for the user when the database cannot
    // be read or a file cannot be written. Slides whose drawing stopped at a field are written
    // as far as they were drawn and named in warnings.
    QStringList render(const QString& outputFolder, const QSize& size, const QDateTime& moment,
                       bool all);
    const QStringList& warnings() const { return m_warnings; }
    // The screen's turn to draw for, in place of the board's own (Brevix.conf's, or the stored
    // setting's). The pictures keep the screen's size, as the board's window shows them.
    void setRotation(std::optional<int> degrees) { m_rotation = degrees; }

    static QString fileNameFor(int position, const QString& slideName);

private:
    // The board's name when the folder is a chain's board: its slides and prices only.
    std::optional<QString> chainBoard() const;
    std::unique_ptr<BoardDatabase> openBoardDatabase() const;
    QList<SlideRecord> readSlides(BoardDatabase& db, const QDateTime& moment, bool all) const;
    bool tableHoldsSlides(BoardDatabase& db) const;
    static QString write(const SlideSurface& surface, const QString& file);

    InstallFolder m_folder;
    const Clock& m_clock;
    SlideDrawer m_drawer;
    QStringList m_warnings;
    std::optional<int> m_rotation;
};
