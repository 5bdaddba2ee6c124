#pragma once

#include <QDialog>

class BoardDatabase;
class Clock;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Boards": a picture of what every board shows, with its name, its state and when it was
// last seen, coloured by how it fares (green fine, amber on its default picture or with a
// warning, red not seen for five minutes). On a single PC the one board shows the same way.
class BoardsWindow : public QDialog
{
    Q_OBJECT
public:
    // After Refresh asked the boards for fresh pictures, the window reads them again this long
    // after: a board answers within five seconds.
    static constexpr int rereadAfterAskMs = 6000;

    // The database must outlive the window.
    BoardsWindow(BoardDatabase& db, const Clock& clock, QWidget* parent = nullptr);

    // Reads the boards again.
    void refresh();
    // Asks every board for a fresh heartbeat, reads the boards now and again shortly after.
    void askAndRefresh();

    QLineEdit* txtFilter;
    QListWidget* lstBoards;
    QLabel* lblSummary;
    QPushButton* cmdRefresh;

private:
    void applyFilter();

    BoardDatabase& m_db;
    const Clock& m_clock;
};
