/*
 * Builds the Boards dialog: a filter box, a summary line and an icon grid with one item per board
 * heartbeat. Each refresh reads every heartbeat from the database, turns them into rows with
 * BoardsWindowRows against the clock's current time, and rebuilds the list from those rows. The
 * filter then hides items whose tooltip lacks the typed text. Refresh asks the boards for pictures
 * through the database and then reads twice: at once, and again after rereadAfterAskMs. A database
 * failure is logged and shown in the summary line, and the list is left unchanged.
 */
#include "BoardsWindow.h"

#include "BoardsWindowRows.h"
#include "Clock.h"
#include "DbError.h"
#include "Logging.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
// Each picture item has this size; the list's icon size and its grid cell are derived from it.
const QSize thumbnailSize(240, 135);

// Missing, and any value not listed, falls through to the colour returned after the switch, so
// every health gets a colour.
QColor colourOf(BoardsWindowRows::Health health)
{
    switch (health) {
    case BoardsWindowRows::Health::Fine:
        return QColor(0x1b, 0x7f, 0x2a);
    case BoardsWindowRows::Health::Warning:
        return QColor(0xb3, 0x6b, 0x00);
    case BoardsWindowRows::Health::Missing:
        break;
    }
    return QColor(0xc6, 0x28, 0x28);
}

// The board's picture in a frame of its colour; a grey field for a board that sent none.
QIcon iconOf(const BoardsWindowRows::Row& row)
{
    // The whole pixmap is first filled with the health colour. The 4-pixel border left around the
    // inner rectangle becomes the frame, so 240x135 leaves a 232x127 picture area.
    QPixmap framed(thumbnailSize);
    framed.fill(colourOf(row.health));
    QPainter painter(&framed);
    const QRect inside = framed.rect().adjusted(4, 4, -4, -4);
    // fromData guesses the format from the bytes. An empty or unreadable thumbnail gives a null
    // image and the grey field.
    QImage picture = QImage::fromData(row.board.thumbnail);
    if (picture.isNull()) {
        painter.fillRect(inside, QColor(0x60, 0x60, 0x60));
        painter.setPen(Qt::white);
        painter.drawText(inside, Qt::AlignCenter, QStringLiteral("No picture"));
    } else {
        // The picture is scaled to the inner rectangle, whatever its own size or shape.
        painter.drawImage(inside, picture);
    }
    return QIcon(framed);
}

QString detailsOf(const BoardsWindowRows::Row& row)
{
    const BoardHeartbeat& board = row.board;
    // Name, state and last seen always appear, and so do host and version. The other lines are
    // added only when their value is not empty.
    QStringList lines{board.name, board.state, QStringLiteral("Last seen ") + row.lastSeen};
    if (!board.shownSlide.isEmpty())
        lines << QStringLiteral("Showing ") + board.shownSlide;
    // Capitalises the first letter, so "up 3 hours" reads "Up 3 hours". The isEmpty check keeps
    // at(0) off an empty string.
    if (!row.uptime.isEmpty())
        lines << row.uptime.at(0).toUpper() + row.uptime.mid(1);
    lines << QStringLiteral("Host %1, version %2").arg(board.host, board.programVersion);
    if (!board.screenSize.isEmpty())
        lines << QStringLiteral("Screen ") + board.screenSize;
    if (!board.lastWarning.isEmpty())
        lines << QStringLiteral("Last warning: ") + board.lastWarning;
    return lines.join(QLatin1Char('\n'));
}

QListWidgetItem* itemOf(const BoardsWindowRows::Row& row)
{
    // A missing board shows this text in place of the state it last reported.
    const QString state = row.missing ? QStringLiteral("Not seen for 5 minutes") : row.board.state;
    auto* item = new QListWidgetItem(
        iconOf(row), QStringLiteral("%1\n%2\n%3").arg(row.board.name, state, row.lastSeen));
    item->setForeground(colourOf(row.health));
    item->setToolTip(detailsOf(row));
    item->setData(Qt::AccessibleTextRole,
                  QStringLiteral("%1: %2, seen %3").arg(row.board.name, state, row.lastSeen));
    return item;
}
} // namespace

BoardsWindow::BoardsWindow(BoardDatabase& db, const Clock& clock, QWidget* parent)
    : QDialog(parent), txtFilter(new QLineEdit(this)), lstBoards(new QListWidget(this)),
      lblSummary(new QLabel(this)), m_db(db), m_clock(clock)
{
    setObjectName(QStringLiteral("frmBoards"));
    setWindowTitle(QStringLiteral("Boards"));
    txtFilter->setObjectName(QStringLiteral("txtFilter"));
    txtFilter->setAccessibleName(QStringLiteral("Filter boards"));
    txtFilter->setPlaceholderText(QStringLiteral("Filter by name, state or host"));
    txtFilter->setClearButtonEnabled(true);
    connect(txtFilter, &QLineEdit::textChanged, this, &BoardsWindow::applyFilter);
    lstBoards->setObjectName(QStringLiteral("lstBoards"));
    lstBoards->setAccessibleName(QStringLiteral("Boards"));
    lstBoards->setViewMode(QListView::IconMode);
    lstBoards->setIconSize(thumbnailSize);
    // The cell adds 24 pixels of width and 72 of height to the thumbnail, giving 264x207, which
    // leaves room for the text lines under the picture.
    lstBoards->setGridSize(QSize(thumbnailSize.width() + 24, thumbnailSize.height() + 72));
    lstBoards->setResizeMode(QListView::Adjust);
    lstBoards->setMovement(QListView::Static);
    lstBoards->setWordWrap(true);
    lstBoards->setSpacing(6);
    lstBoards->setSelectionMode(QAbstractItemView::SingleSelection);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    lblSummary->setAccessibleName(QStringLiteral("Summary"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    cmdRefresh = buttons->addButton(QStringLiteral("Refresh"), QDialogButtonBox::ActionRole);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdRefresh->setAccessibleName(QStringLiteral("Refresh"));
    cmdRefresh->setToolTip(QStringLiteral("Ask every board for a fresh picture"));
    buttons->button(QDialogButtonBox::Close)->setAccessibleName(QStringLiteral("Close"));
    connect(cmdRefresh, &QPushButton::clicked, this, &BoardsWindow::askAndRefresh);
    // The Close button has the reject role, so it closes the dialog through reject, the same way
    // Escape does.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtFilter);
    layout->addWidget(lblSummary);
    layout->addWidget(lstBoards);
    layout->addWidget(buttons);
    resize(880, 560);
    // Fills the list before the window is first shown.
    refresh();
}

void BoardsWindow::refresh()
{
    QList<BoardsWindowRows::Row> rows;
    try {
        // The whole read finishes before the list is touched, so a database failure leaves the
        // previous items in place.
        rows = BoardsWindowRows::rows(BoardHeartbeats::all(m_db), m_clock.now());
    } catch (const DbError& error) {
        qCWarning(lcAdmin).noquote()
            << "BoardsWindow: the boards cannot be read:" << error.describe();
        lblSummary->setText(QStringLiteral("The boards cannot be read: %1").arg(error.describe()));
        return;
    }
    lstBoards->clear();
    int missing = 0;
    for (const BoardsWindowRows::Row& row : rows) {
        lstBoards->addItem(itemOf(row));
        missing += row.missing ? 1 : 0;
    }
    // New items start visible, so the current filter text must be applied again to the rebuilt
    // list.
    applyFilter();
    // The counts cover every board read, including any the filter hides.
    lblSummary->setText(
        QStringLiteral("%1 boards, %2 not seen for 5 minutes.").arg(rows.size()).arg(missing));
}

void BoardsWindow::askAndRefresh()
{
    try {
        // If asking fails, nothing is read again; the summary shows the error instead.
        BoardHeartbeats::askForPictures(m_db, m_clock.now());
    } catch (const DbError& error) {
        qCWarning(lcAdmin).noquote()
            << "BoardsWindow: the boards cannot be asked for pictures:" << error.describe();
        lblSummary->setText(
            QStringLiteral("The boards cannot be asked for pictures: %1").arg(error.describe()));
        return;
    }
    refresh();
    // The second read picks up pictures that arrive after the ask. With this as context, the timer
    // is dropped if the window is destroyed first. Each click schedules its own second read.
    QTimer::singleShot(rereadAfterAskMs, this, &BoardsWindow::refresh);
}

// Matched against everything the board's picture says, its tooltip included.
void BoardsWindow::applyFilter()
{
    // An empty filter is contained in every tooltip, so it shows every item.
    const QString wanted = txtFilter->text().trimmed();
    for (int i = 0; i < lstBoards->count(); ++i) {
        QListWidgetItem* item = lstBoards->item(i);
        item->setHidden(!item->toolTip().contains(wanted, Qt::CaseInsensitive));
    }
}
