#include "BoardsWindow.h"

#include "BoardsWindowRows.h"
#include "Clock.h"
#include "DbError.h"
#include "Logging.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
const QStringList headings{"Board", "State", "Last seen", "Showing", "Host", "Version"};

QStringList cellsOf(const BoardsWindowRows::Row& row)
{
    return {row.board.name,
            row.missing ? QStringLiteral("Not seen for 5 minutes") : QStringLiteral("Running"),
            row.lastSeen,
            row.board.shownSlide,
            row.board.host,
            row.board.programVersion};
}
} // namespace

BoardsWindow::BoardsWindow(BoardDatabase& server, const Clock& clock, QWidget* parent)
    : QDialog(parent), tblBoards(new QTableWidget(this)), lblSummary(new QLabel(this)),
      m_server(server), m_clock(clock)
{
    setObjectName(QStringLiteral("frmBoards"));
    setWindowTitle(QStringLiteral("Boards"));
    tblBoards->setObjectName(QStringLiteral("tblBoards"));
    tblBoards->setAccessibleName(QStringLiteral("Boards"));
    tblBoards->setColumnCount(int(headings.size()));
    tblBoards->setHorizontalHeaderLabels(headings);
    tblBoards->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblBoards->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblBoards->verticalHeader()->hide();
    tblBoards->horizontalHeader()->setStretchLastSection(true);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* again =
        buttons->addButton(QStringLiteral("Refresh"), QDialogButtonBox::ActionRole);
    again->setObjectName(QStringLiteral("cmdRefresh"));
    again->setAccessibleName(QStringLiteral("Refresh"));
    buttons->button(QDialogButtonBox::Close)->setAccessibleName(QStringLiteral("Close"));
    connect(again, &QPushButton::clicked, this, &BoardsWindow::refresh);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSummary);
    layout->addWidget(tblBoards);
    layout->addWidget(buttons);
    resize(760, 360);
    refresh();
}

void BoardsWindow::refresh()
{
    QList<BoardsWindowRows::Row> rows;
    try {
        rows = BoardsWindowRows::rows(BoardHeartbeats::all(m_server), m_clock.now());
    } catch (const DbError& error) {
        qCWarning(lcAdmin).noquote()
            << "BoardsWindow: the boards cannot be read:" << error.describe();
        lblSummary->setText(QStringLiteral("The boards cannot be read: %1").arg(error.describe()));
        return;
    }
    tblBoards->setRowCount(int(rows.size()));
    int missing = 0;
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = cellsOf(rows.at(r));
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            if (rows.at(r).missing)
                item->setForeground(Qt::red);
            tblBoards->setItem(r, c, item);
        }
        missing += rows.at(r).missing ? 1 : 0;
    }
    lblSummary->setText(
        QStringLiteral("%1 boards, %2 not seen for 5 minutes.").arg(rows.size()).arg(missing));
}
