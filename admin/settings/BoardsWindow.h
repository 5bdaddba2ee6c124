#pragma once

#include <QDialog>

class BoardDatabase;
class Clock;
class QLabel;
class QTableWidget;

// "Boards": every board that runs from the server, when it was last seen, what it showed, and
// which have been silent for five minutes.
class BoardsWindow : public QDialog
{
    Q_OBJECT
public:
    // The database must outlive the window.
    BoardsWindow(BoardDatabase& server, const Clock& clock, QWidget* parent = nullptr);

    // Reads the boards again.
    void refresh();

    QTableWidget* tblBoards;
    QLabel* lblSummary;

private:
    BoardDatabase& m_server;
    const Clock& m_clock;
};
