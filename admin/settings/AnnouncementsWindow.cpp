/*
 * Dialog that lists the announcements in the session's database and lets the user add one, end the
 * chosen one now, or delete it. The constructor builds the table, the button row, the entry fields
 * and a status line, fills the picture list, and then reads the rows. refresh loads m_rows from
 * the database, and showRows redraws the table from them against the clock's current time, so the
 * state column is worked out at drawing time. Every write goes through change, which reports a
 * DbError in lblStatus and the log and otherwise reads the list again. chosen maps the selected
 * table row back to m_rows by index, which holds because showRows writes the rows in m_rows order.
 */
#include "AnnouncementsWindow.h"

#include "AdminSession.h"
#include "AnnouncementsCommandLine.h"
#include "Clock.h"
#include "DbError.h"
#include "Logging.h"
#include "Prompts.h"
#include "ServerPictures.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>

namespace
{
// The column order must match the order of the cells from cellsOf, and the table's column count is
// taken from this list's size.
const QStringList headings{"State", "Header", "Text", "Boards", "From", "Until"};
// A week: longer notices belong on a slide.
constexpr int longestMinutes = 7 * 24 * 60;

// Ended breaks out to the final return, which also covers any value outside the three named
// states.
QString stateWord(Announcement::State state)
{
    switch (state) {
    case Announcement::State::OnNow:
        return QStringLiteral("On now");
    case Announcement::State::ToCome:
        return QStringLiteral("To come");
    case Announcement::State::Ended:
        break;
    }
    return QStringLiteral("Ended");
}

// Converts to local time before formatting, so a stored moment shows in the machine's zone, to the
// minute and without seconds.
QString shownTime(const QDateTime& moment)
{
    return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// One row's six cells, in the order of headings; empty boards show as "All". The state is judged
// at the now passed in, so every row of one redraw is judged at the same moment.
QStringList cellsOf(const Announcement& a, const QDateTime& now)
{
    return {stateWord(a.stateAt(now)),
            a.header,
            a.text,
            a.boards.isEmpty() ? QStringLiteral("All") : a.boards,
            shownTime(a.startsAt),
            shownTime(a.endsAt)};
}

// The object name lets the button be found by name; the accessible name is the caption without its
// mnemonic ampersand, so "&End Now" gives "End Now".
QPushButton* namedButton(const QString& caption, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    return button;
}

// Shows the colour as the button's background; QColor::name gives the "#rrggbb" form the style
// sheet takes.
void showColour(QPushButton* button, const QColor& colour)
{
    button->setStyleSheet(QStringLiteral("background-color: %1").arg(colour.name()));
}
} // namespace

AnnouncementsWindow::AnnouncementsWindow(AdminSession& session, Prompts& prompts,
                                         const Clock& clock, QWidget* parent)
    : QDialog(parent), tblAnnouncements(new QTableWidget(this)), m_session(session),
      m_prompts(prompts), m_clock(clock)
{
    setObjectName(QStringLiteral("frmAnnouncements"));
    setWindowTitle(QStringLiteral("Announcements"));
    tblAnnouncements->setObjectName(QStringLiteral("tblAnnouncements"));
    tblAnnouncements->setAccessibleName(QStringLiteral("Announcements"));
    tblAnnouncements->setColumnCount(int(headings.size()));
    tblAnnouncements->setHorizontalHeaderLabels(headings);
    // Cells are read-only, and one whole row at a time can be selected, so chosen never has more
    // than one announcement to return.
    tblAnnouncements->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblAnnouncements->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblAnnouncements->setSelectionMode(QAbstractItemView::SingleSelection);
    tblAnnouncements->verticalHeader()->hide();
    tblAnnouncements->horizontalHeader()->setStretchLastSection(true);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    close->button(QDialogButtonBox::Close)->setAccessibleName(QStringLiteral("Close"));
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tblAnnouncements);
    layout->addWidget(buildListButtons());
    layout->addWidget(buildFields());
    layout->addWidget(lblStatus);
    layout->addWidget(close);
    resize(820, 560);
    // Both come last because they use cboPicture, the table and lblStatus, which only exist once
    // the layout above has been built.
    fillPictures();
    refresh();
}

QWidget* AnnouncementsWindow::buildListButtons()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    cmdEndNow = namedButton(QStringLiteral("&End Now"), "cmdEndNow", row);
    cmdDelete = namedButton(QStringLiteral("&Delete"), "cmdDelete", row);
    connect(cmdEndNow, &QPushButton::clicked, this, &AnnouncementsWindow::endChosen);
    connect(cmdDelete, &QPushButton::clicked, this, &AnnouncementsWindow::deleteChosen);
    layout->addWidget(cmdEndNow);
    layout->addWidget(cmdDelete);
    layout->addStretch();
    return row;
}

QWidget* AnnouncementsWindow::buildFields()
{
    auto* fields = new QWidget(this);
    auto* form = new QFormLayout(fields);
    txtHeader = new QLineEdit(fields);
    txtText = new QPlainTextEdit(fields);
    txtBoards = new QLineEdit(fields);
    txtBoards->setPlaceholderText(QStringLiteral("Empty: every board; else names with commas"));
    spnMinutes = new QSpinBox(fields);
    // From 1 minute up to a week, so every new announcement stands for at least a minute.
    spnMinutes->setRange(1, longestMinutes);
    spnMinutes->setValue(AnnouncementsCommandLine::defaultMinutes);
    cmdFontColor = namedButton(QStringLiteral("Text Colour\u2026"), "cmdFontColor", fields);
    cmdBackColor = namedButton(QStringLiteral("Back Colour\u2026"), "cmdBackColor", fields);
    showColour(cmdFontColor, m_fontColor);
    showColour(cmdBackColor, m_backColor);
    cboPicture = new QComboBox(fields);
    cmdAnnounce = namedButton(QStringLiteral("&New Announcement"), "cmdAnnounce", fields);
    const QList<QPair<QWidget*, QString>> named{{txtHeader, "Header"},
                                                {txtText, "Text"},
                                                {txtBoards, "Boards"},
                                                {spnMinutes, "Minutes"},
                                                {cboPicture, "Picture"}};
    // Every widget here first gets a "txt" object name; the spin box and combo box are renamed
    // just after.
    for (const auto& [widget, name] : named) {
        widget->setObjectName(QStringLiteral("txt") + name);
        widget->setAccessibleName(name);
        form->addRow(name + QLatin1Char(':'), widget);
    }
    // Overrides the "txt" name the loop gave, so these two carry their own prefixes.
    spnMinutes->setObjectName(QStringLiteral("spnMinutes"));
    cboPicture->setObjectName(QStringLiteral("cboPicture"));
    form->addRow(cmdFontColor, cmdBackColor);
    form->addRow(cmdAnnounce);
    // The member colour is passed by reference, so chooseColour updates m_fontColor or m_backColor
    // in place.
    connect(cmdFontColor, &QPushButton::clicked, this,
            [this] { chooseColour(cmdFontColor, m_fontColor); });
    connect(cmdBackColor, &QPushButton::clicked, this,
            [this] { chooseColour(cmdBackColor, m_backColor); });
    connect(cmdAnnounce, &QPushButton::clicked, this, &AnnouncementsWindow::announce);
    return fields;
}

void AnnouncementsWindow::fillPictures()
{
    // The empty-string data of this first entry is what announce stores as the picture when none
    // is chosen.
    cboPicture->addItem(QStringLiteral("(none: the back colour)"), QString());
    QStringList names;
    try {
        // Names come from the server when the session has one, otherwise from the files in the
        // install folder's backgrounds folder, sorted by name regardless of case. If listing
        // throws a DbError, only the first entry stays.
        names = m_session.server() ? ServerPictures::names(*m_session.server())
                                   : QDir(m_session.installFolder().backgroundsFolder())
                                         .entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    } catch (const DbError& error) {
        qCWarning(lcAdmin).noquote()
            << "AnnouncementsWindow: the pictures cannot be listed:" << error.describe();
    }
    for (const QString& name : names)
        cboPicture->addItem(name, name);
}

void AnnouncementsWindow::chooseColour(QPushButton* button, QColor& colour)
{
    // An empty result, such as a cancelled prompt, leaves both the colour and the button as they
    // were.
    if (const std::optional<QColor> picked = m_prompts.color(colour)) {
        colour = *picked;
        showColour(button, colour);
    }
}

void AnnouncementsWindow::refresh()
{
    // On a failed read, m_rows and the table keep their previous contents and only the status line
    // changes; a successful read does not clear the status line.
    try {
        m_rows = Announcements::all(m_session.database());
    } catch (const DbError& error) {
        qCWarning(lcAdmin).noquote()
            << "AnnouncementsWindow: the announcements cannot be read:" << error.describe();
        lblStatus->setText(
            QStringLiteral("The announcements cannot be read: %1").arg(error.message()));
        return;
    }
    showRows();
}

void AnnouncementsWindow::showRows()
{
    // One moment for the whole redraw, so no two rows are judged at different times.
    const QDateTime now = m_clock.now();
    // Removes the old items but keeps the headings; with zero rows the table is simply left empty.
    tblAnnouncements->clearContents();
    tblAnnouncements->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const QStringList cells = cellsOf(m_rows.at(r), now);
        for (int c = 0; c < cells.size(); ++c)
            tblAnnouncements->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
}

std::optional<Announcement> AnnouncementsWindow::chosen() const
{
    const int row = tblAnnouncements->currentRow();
    // A current row can remain with nothing selected, so the first cell's selection is checked
    // too; every row has that cell because showRows fills all columns.
    if (row < 0 || row >= m_rows.size() || !tblAnnouncements->item(row, 0)->isSelected())
        return std::nullopt;
    return m_rows.at(row);
}

// write runs at once. On a DbError the list is not read again and false is returned; on success
// refresh runs before the caller writes its own status text.
bool AnnouncementsWindow::change(const QString& doing, const std::function<void()>& write)
{
    try {
        write();
    } catch (const DbError& error) {
        qCWarning(lcAdmin).noquote()
            << "AnnouncementsWindow:" << doing << "failed:" << error.describe();
        lblStatus->setText(QStringLiteral("%1 failed: %2").arg(doing, error.message()));
        return false;
    }
    refresh();
    return true;
}

void AnnouncementsWindow::announce()
{
    // Header and boards may be left empty; only empty text is refused, with the focus put back in
    // the text box.
    Announcement a;
    a.header = txtHeader->text().trimmed();
    a.text = txtText->toPlainText().trimmed();
    a.boards = txtBoards->text().trimmed();
    if (a.text.isEmpty()) {
        lblStatus->setText(QStringLiteral("Type the text to show."));
        txtText->setFocus();
        return;
    }
    a.startsAt = m_clock.now();
    // The end is the start plus the minutes in seconds: 60 minutes from 14:00 ends at 15:00.
    a.endsAt = a.startsAt.addSecs(qint64(spnMinutes->value()) * 60);
    a.fontColor = m_fontColor;
    a.backColor = m_backColor;
    a.picture = cboPicture->currentData().toString();
    if (!change(QStringLiteral("Saving the announcement"),
                [&] { Announcements::add(m_session.database(), a); }))
        return;
    lblStatus->setText(QStringLiteral("Shown until %1.").arg(shownTime(a.endsAt)));
    // Only header and text are cleared after a successful save; boards, minutes, colours and
    // picture stay for the next announcement.
    txtHeader->clear();
    txtText->clear();
}

void AnnouncementsWindow::endChosen()
{
    // The announcement is copied out of m_rows, so its id stays usable while change reads the list
    // again.
    const std::optional<Announcement> a = chosen();
    if (!a) {
        lblStatus->setText(QStringLiteral("Choose an announcement in the list first."));
        return;
    }
    if (change(QStringLiteral("Ending the announcement"),
               [&] { Announcements::endAt(m_session.database(), a->id, m_clock.now()); }))
        lblStatus->setText(QStringLiteral("Ended."));
}

void AnnouncementsWindow::deleteChosen()
{
    const std::optional<Announcement> a = chosen();
    if (!a) {
        lblStatus->setText(QStringLiteral("Choose an announcement in the list first."));
        return;
    }
    // Deletes by id at once, without asking for confirmation.
    if (change(QStringLiteral("Deleting the announcement"),
               [&] { Announcements::remove(m_session.database(), a->id); }))
        lblStatus->setText(QStringLiteral("Deleted."));
}
