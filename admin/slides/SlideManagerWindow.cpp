/*
 * Runs the slide editor window. It lays out the list pane and preview beside a scrolling editor,
 * opens the slides recordset on load, and wires the buttons, keys and list to browse, add, save
 * and delete slides. A RecordBrowser moves through the recordset and shows each slide through
 * SlideEditorFields. An UnsavedChangesGuard compares the fields' values with the last remembered
 * snapshot, so each path that shows or saves a slide calls remember() afterwards. Whether a new
 * slide is open is read from Command1's caption, which enterNewSlideMode and endNewSlideMode
 * switch.
 */
#include "SlideManagerWindow.h"

#include "AdminSession.h"
#include "BoardDatabase.h"
#include "BoardHeartbeats.h"
#include "BoardQueries.h"
#include "ChoiceBoxKeys.h"
#include "Clock.h"
#include "EditorChoiceBoxes.h"
#include "EditorRecordset.h"
#include "ItemNameCompleter.h"
#include "LimitedTextEdit.h"
#include "Logging.h"
#include "MenuItemStore.h"
#include "SlideEditorNames.h"
#include "SlideListModel.h"
#include "SlideListPane.h"
#include "SlideManagerKeys.h"
#include "SlidePreview.h"
#include "SlidePreviewDriver.h"
#include "SlideTypeLayout.h"
#include "SlideValidation.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
// An empty slide list is no failure; anything else a slide command meets is.
void logUnlessNoRow(const char* routine, const QString& what, const DbError& error)
{
    // Only NoCurrentRow goes unlogged; every other kind of DbError is warned about, with the
    // routine's name.
    if (error.kind() != DbError::Kind::NoCurrentRow)
        qCWarning(lcDb).noquote()
            << QStringLiteral("SlideManagerWindow::%1:").arg(QLatin1String(routine)) << what << ":"
            << error.describe();
}

const QString newSlideCaption = QStringLiteral("New Slide");
const QString cancelCaption = QStringLiteral("Cancel");

} // namespace

// The browser shows slides through m_fields and blanks them with showNone. The guard reads
// m_fields.values(), saves with saveSlide and undoes with discardChanges.
SlideManagerWindow::SlideManagerWindow(AdminSession& session, Prompts& prompts, const Clock& clock,
                                       QWidget* parent)
    : QMainWindow(parent), m_session(session), m_folder(session.installFolder()),
      m_prompts(prompts), m_clock(clock), m_central(new QWidget(this)), m_c(m_central),
      m_fields(m_c), m_focusRules(m_c, prompts, [this] { return m_formLoaded; }),
      m_browser(prompts, RecordBrowser::PastLast::StayQuietly,
                {[this](const SlideRecord& slide) { m_fields.show(slide); },
                 [this] { m_fields.showNone(); }}),
      m_colour(m_c.Text4, prompts), m_pictures(m_folder, prompts, m_c.Combo35),
      m_guard(prompts, {[this] { return m_fields.values(); }, [this] { return saveSlide(); },
                        [this] { discardChanges(); }}),
      m_itemNames(new ItemNameCompleter(this)), m_references(prompts)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Brevix Menu - Slide Manager"));
    layOut();
    connectReactions();
    // Needs picPreview, which layOut creates, so it must come after layOut.
    m_preview = new SlidePreviewDriver(
        *picPreview, clock, [this] { return previewRecord(); }, this);
    m_preview->watch(*m_central);
    SlideManagerKeys::add(*this, m_c, txtFilter, [this] { return inNewSlideMode(); });
    // Fits the screen, down to 1366x768: the editor scrolls when its panels do not fit.
    const QRect available =
        (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
    // Capped at 1800x1040; for example, an available area of 1366x728 gives a 1366x728 window.
    resize(qMin(1800, available.width()), qMin(1040, available.height()));
}

SlideManagerWindow::~SlideManagerWindow()
{
    // The list goes with the window's widgets, after the slides it shows: hiding it then must
    // not read them.
    m_list->setRecords(nullptr);
}

void SlideManagerWindow::connectReactions()
{
    connect(m_c.cmdMoveNext, &QPushButton::clicked, this,
            [this] { step(&RecordBrowser::moveNext); });
    connect(m_c.cmdMovePrevious, &QPushButton::clicked, this,
            [this] { step(&RecordBrowser::movePrevious); });
    connect(m_c.Command1, &QPushButton::clicked, this, &SlideManagerWindow::Command1_Click);
    connect(m_c.Command2, &QPushButton::clicked, this, &SlideManagerWindow::Command2_Click);
    connect(m_c.Command3, &QPushButton::clicked, this, [this] { saveSlide(); });
    connect(m_c.Command6, &QPushButton::clicked, this, &SlideManagerWindow::Command6_Click);
    connect(m_list, &SlideListPane::slideChosen, this, &SlideManagerWindow::listRowChosen);
    m_list->setMayHideEdited([this] { return mayLeaveSlide(); });
    // Each change of slide type re-applies SlideTypeLayout. The same call also follows every move
    // and the start of a new slide.
    connect(m_c.Combo36, &QComboBox::currentTextChanged, this, &SlideManagerWindow::Combo36_Click);
    // The date picker is usable only while the date option is checked; load starts it disabled.
    connect(m_c.Check1, &QCheckBox::toggled, m_c.DTPicker1, &QWidget::setEnabled);
    // FocusOut events from these controls reach m_focusRules through eventFilter.
    for (QWidget* control : m_focusRules.watched())
        control->installEventFilter(this);
    // A drawn box is either a QLineEdit or, failing that, a text edit; both kinds get the
    // item-name completer.
    for (const QString& name : SlideEditorNames::drawnTextBoxes()) {
        if (QLineEdit* line = m_c.lineEdit(name))
            m_itemNames->attach(line);
        else
            m_itemNames->attach(m_c.textEdit(name));
    }
    auto* choiceKeys = new ChoiceBoxKeys(m_prompts, this);
    // Combo1 to Combo36, all 36 of the editor's combo boxes.
    for (int n = 1; n <= 36; ++n)
        choiceKeys->guard(m_c.combo(n));
}

void SlideManagerWindow::load()
{
    setCursor(Qt::WaitCursor);
    // While this is false, mayLeaveSlide lets every move through and hasUnsavedChanges reports
    // none, until the remember() at the end.
    m_formLoaded = false;
    // Today is the picker's date until a slide limited to a date shows its own.
    m_c.DTPicker1->setDate(m_clock.today());
    m_c.DTPicker1->setEnabled(false);
    try {
        m_slides = std::make_unique<EditorRecordset>(
            m_session.database(), QStringLiteral("BoardSlides"),
            QLatin1String(BoardQueries::slideOrder()), SlideListModel::listedColumns());
        m_browser.setRecords(m_slides.get());
        m_list->setRecords(m_slides.get());
    } catch (const DbError& error) {
        qCWarning(lcDb).noquote() << "SlideManagerWindow::load: the slides cannot be opened from"
                                  << m_folder.databaseFile() << ":" << error.describe();
        unsetCursor();
        // m_slides stays as it was, which is null on a first load; saveSlide and the list commands
        // check it before use.
        return; // the start-up stops here, as the editor has nothing to show
    }
    m_preview->setWeatherSite(m_session.settings().storedZipCode(),
                              m_session.settings().weatherSiteAddress());
    // The choice lists and board names are filled before fillfields shows the first slide.
    EditorChoiceBoxes::fillFixedLists(m_c);
    m_pictures.fillChoices(m_session.server());
    fncLoadBoardNames();
    readMenu();
    fillfields();
    m_c.SSTab1->setCurrentIndex(0);
    m_formLoaded = true;
    // The first slide, as shown, becomes the baseline for unsaved changes.
    m_guard.remember();
    unsetCursor();
}

// Only a server knows the boards, from their heartbeats; on a file the box is typed only.
void SlideManagerWindow::fncLoadBoardNames()
{
    QStringList names;
    // Any boards read before a failure stay in the list, and the box is offered either way.
    if (BoardDatabase* db = m_session.server()) {
        try {
            for (const BoardHeartbeat& board : BoardHeartbeats::all(*db))
                names << board.name;
        } catch (const DbError& error) {
            qCWarning(lcDb).noquote()
                << "SlideManagerWindow::fncLoadBoardNames: the boards cannot be read:"
                << error.describe();
        }
    }
    m_c.offerBoards(names);
}

void SlideManagerWindow::readMenu()
{
    // The board's own prices are for the boards; the editor shows the shared ones.
    auto menu =
        std::make_shared<const Menu>(MenuItemStore::readMenu(m_session.database(), QString()));
    // The same names feed the completer and the reference check, and the preview gets the same
    // menu, so all three agree on the items.
    const QStringList names = menu->names();
    m_itemNames->setNames(names);
    m_references.setItemNames(names);
    m_preview->setMenu(std::move(menu));
}

void SlideManagerWindow::mnuReloadImageCombo_Click()
{
    m_pictures.reload(m_session.server());
}

bool SlideManagerWindow::hasUnsavedChanges() const
{
    // Before load finishes, nothing counts as unsaved.
    return m_formLoaded && m_guard.hasChanges();
}

void SlideManagerWindow::fillfields()
{
    // afterMove then updates the step buttons, layout, baseline, list highlight and place for the
    // slide shown.
    m_browser.showCurrent();
    afterMove();
}

void SlideManagerWindow::Combo36_Click()
{
    SlideTypeLayout::apply(m_c, m_c.Combo36->currentText());
}

void SlideManagerWindow::step(void (RecordBrowser::*move)())
{
    // If the guard refuses, nothing moves.
    if (!mayLeaveSlide())
        return;
    (m_browser.*move)();
    afterMove();
    if (m_slides)
        m_c.Text27->setFocus();
}

bool SlideManagerWindow::inNewSlideMode() const
{
    return m_c.Command1->text() == cancelCaption;
}

void SlideManagerWindow::Command1_Click()
{
    // Read before mayLeaveSlide, because the guard may save the new slide, which ends new-slide
    // mode; hence the second inNewSlideMode() check below.
    const bool adding = inNewSlideMode();
    if (!mayLeaveSlide())
        return;
    if (!adding)
        enterNewSlideMode();
    else if (inNewSlideMode()) // saving the new slide has already left the mode
        leaveNewSlideMode();
}

void SlideManagerWindow::enterNewSlideMode()
{
    m_c.DTPicker1->setDate(m_clock.today());
    m_fields.empty();
    // A new slide starts with a visible line, thickness 3, and type Single.
    m_c.Combo33->setEditText(QStringLiteral("True"));
    m_c.Combo34->setEditText(QStringLiteral("3"));
    m_c.Combo36->setEditText(QStringLiteral("Single"));
    for (QCheckBox* box : {m_c.Check1, m_c.Check2, m_c.Check3})
        box->setChecked(false);
    m_c.Command1->setText(cancelCaption);
    m_c.Command1->setToolTip(QStringLiteral("Click here to cancel"));
    m_c.SSTab1->setCurrentIndex(0);
    setBrowsing(false);
    // Applies the Single layout before the baseline is taken.
    Combo36_Click();
    // These defaults become the baseline, so an untouched new slide counts as unchanged.
    m_guard.remember();
    // No list row stands for a new slide.
    m_list->showEdited(-1);
    showPosition();
    m_c.Text1->setFocus();
}

void SlideManagerWindow::leaveNewSlideMode()
{
    endNewSlideMode();
    m_fields.empty();
    for (QCheckBox* box : {m_c.Check1, m_c.Check2, m_c.Check3})
        box->setChecked(false);
    m_c.SSTab1->setCurrentIndex(0);
    // With a current slide, fillfields shows it; otherwise afterMove only updates the buttons,
    // highlight and place.
    if (m_slides && !m_slides->isEof())
        fillfields();
    else
        afterMove();
    m_c.Text27->setFocus();
}

void SlideManagerWindow::endNewSlideMode()
{
    m_c.Command1->setText(newSlideCaption);
    m_c.Command1->setToolTip(QStringLiteral("Click here to add a new Slide"));
    setBrowsing(true);
}

// Delete and the steps through the list, which a new slide has no use for.
void SlideManagerWindow::setBrowsing(bool browsing)
{
    m_c.Command2->setEnabled(browsing);
    m_browser.setNavigationEnabled(browsing);
    m_c.cmdMovePrevious->setEnabled(browsing);
    m_c.cmdMoveNext->setEnabled(browsing);
}

void SlideManagerWindow::Command2_Click()
{
    // An empty name box is taken as no slide shown.
    if (m_c.Text1->text().isEmpty()) {
        m_c.Text27->setFocus();
        message(QStringLiteral("No Record to Delete."), QStringLiteral("No Record To Delete"),
                Prompts::Icon::None);
        return;
    }
    if (m_prompts.message(QStringLiteral("Are you sure you want to delete this Slide record?"),
                          QStringLiteral("Delete?"), Prompts::Icon::Question,
                          Prompts::Buttons::YesNo) != Prompts::Answer::Yes) {
        m_c.Text27->setFocus();
        return;
    }
    try {
        m_browser.deleteCurrent(QStringLiteral("The Slide record was deleted."));
    } catch (const DbError& error) {
        qCWarning(lcDb).noquote() << "SlideManagerWindow::Command2_Click: the slide"
                                  << m_c.text("Text1") << "was not deleted:" << error.describe();
        message(QStringLiteral("The Slide record could not be deleted: %1").arg(error.message()),
                QStringLiteral("Not Deleted"), Prompts::Icon::Critical);
        m_c.Text27->setFocus();
        return;
    }
    // The list is reread only after a successful delete. afterMove then takes the browser's new
    // position for the buttons and highlight.
    m_list->refresh();
    afterMove();
    m_c.Text27->setFocus();
}

// Shows the first gap that stops a save, if there is one.
bool SlideManagerWindow::refuseGap()
{
    // Field gaps are checked first; the show-time check runs only when every field passes.
    auto gap = SlideValidation::firstGap([this](const QString& name) { return m_c.text(name); });
    if (!gap)
        gap = SlideValidation::showTimesGap(m_c.txtShowFrom->text(), m_c.txtShowUntil->text(),
                                            m_c.weekdaysText());
    if (!gap)
        return false;
    message(gap->message, gap->title, Prompts::Icon::Information);
    // A negative tab leaves the current tab as it is.
    if (gap->tab >= 0)
        m_c.SSTab1->setCurrentIndex(gap->tab);
    // A missing colour opens the colour dialog instead of focusing a control.
    if (gap->opensColorDialog)
        Command6_Click();
    else
        m_c.control(gap->control)->setFocus();
    return true;
}

// "Update" with all its rules; true when the slide was written.
bool SlideManagerWindow::saveSlide()
{
    if (refuseGap())
        return false;
    // The menu is reread so the reference check uses the current item names.
    readMenu();
    QStringList drawnTexts;
    for (const QString& name : SlideEditorNames::drawnTextBoxes())
        drawnTexts << m_c.text(name);
    // Gets the texts of the 16 drawn boxes; false stops the save before any write.
    if (!m_references.maySave(drawnTexts))
        return false;
    if (!m_slides) {
        message(QStringLiteral("The slide was not saved: the slide list could not be read from "
                               "the database. Everything you entered is still in the editor."),
                QStringLiteral("Slide Not Saved"), Prompts::Icon::Critical);
        return false;
    }
    const bool adding = inNewSlideMode();
    // Saving a shown slide enables Delete and both steps. A new slide's buttons come back through
    // endNewSlideMode below.
    if (!adding) {
        m_c.Command2->setEnabled(true);
        m_c.cmdMovePrevious->setEnabled(true);
        m_c.cmdMoveNext->setEnabled(true);
    }
    try {
        // addNew starts a row before the fields are written into it; cancelUpdate in the catch
        // drops whatever was pending.
        if (adding)
            m_slides->addNew();
        writeFields();
        m_slides->update();
    } catch (const DbError& error) {
        m_slides->cancelUpdate();
        logUnlessNoRow("saveSlide",
                       QStringLiteral("the slide %1 was not saved").arg(m_c.text("Text1")), error);
        // Browse mode on an empty list has no slide to write to: nothing happens.
        if (error.kind() == DbError::Kind::NoCurrentRow)
            return false;
        message(QStringLiteral("The slide was not saved: the database could not be written "
                               "(%1). Everything you entered is still in the editor; try "
                               "\"Update\" again when the database can be written.")
                    .arg(error.message()),
                QStringLiteral("Slide Not Saved"), Prompts::Icon::Critical);
        return false;
    }
    // The saved values become the baseline, then the list is reread so the row's text and place
    // are current.
    m_guard.remember();
    m_list->refresh();
    if (adding) {
        // moveLast makes the recordset's last row current, which selectListRow and showPosition
        // then report.
        m_slides->moveLast();
        endNewSlideMode();
        m_c.Command1->setToolTip(QStringLiteral("Click here to add a new record"));
        selectListRow();
        showPosition();
        m_c.Text27->setFocus();
        message(QStringLiteral("Your record has been added to the database."),
                QStringLiteral("Added"), Prompts::Icon::Information);
    } else {
        selectListRow();
        m_c.Text27->setFocus();
        message(QStringLiteral("Your record has been updated. Changes will update on the board "
                               "once the timer cycle is complete."),
                QStringLiteral("Update Complete"), Prompts::Icon::Information);
    }
    return true;
}

void SlideManagerWindow::writeFields()
{
    // With no recordset this throws NoCurrentRow, which saveSlide's catch returns on quietly.
    if (!m_slides)
        throw DbError::noCurrentRow();
    // These are the same pairs the guard compares, so a saved slide matches the baseline taken
    // right after.
    for (const auto& [column, value] : m_fields.values())
        m_slides->setValue(column, value);
}

void SlideManagerWindow::Command6_Click()
{
    m_colour.pick();
}

void SlideManagerWindow::message(const QString& text, const QString& title, Prompts::Icon icon)
{
    m_prompts.message(text, title, icon);
}

bool SlideManagerWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    // Resize events come from the scroll area's viewport, where layOut installs this filter.
    // QScrollArea::setWidget makes the viewport m_central's parent, so the editor arranges itself
    // for the visible width.
    if (event->type() == QEvent::Resize && widget == m_central->parentWidget()) {
        m_c.arrangeForWidth(widget->width());
    } else if (event->type() == QEvent::FocusOut && widget) {
        // Focus leaving a watched control goes to m_focusRules with the reason it left.
        m_focusRules.focusLeft(widget, static_cast<QFocusEvent*>(event)->reason());
    }
    return QMainWindow::eventFilter(watched, event);
}

void SlideManagerWindow::layOut()
{
    auto* editor = new QScrollArea;
    editor->setObjectName(QStringLiteral("scrEditor"));
    editor->setWidgetResizable(true);
    editor->setFrameShape(QFrame::NoFrame);
    editor->setWidget(m_central);
    editor->viewport()->installEventFilter(this);

    // The button row is taken from the editor's controls and put under the scroll area, so it
    // stays visible while the editor scrolls.
    QWidget* buttons = m_c.Command1->parentWidget();
    lblSlidePosition = new QLabel(buttons);
    lblSlidePosition->setObjectName(QStringLiteral("lblSlidePosition"));
    lblSlidePosition->setAccessibleDescription(QStringLiteral("Place of the slide in the list"));
    // The position label goes in at index 3 of that box layout.
    static_cast<QBoxLayout*>(buttons->layout())->insertWidget(3, lblSlidePosition);

    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 6, 6);
    rightLayout->addWidget(editor, 1);
    rightLayout->addWidget(buttons);

    picPreview = new SlidePreview(m_folder, m_clock);
    picPreview->setBoardSize(boardScreenSize());
    m_list = new SlideListPane(lblSlidePosition, this);
    // The pane's list and filter widgets, kept here for the shortcuts and other window code.
    lstSlides = m_list->list();
    txtFilter = m_list->filter();

    QWidget* left = m_list->buildPane(picPreview);

    auto* panes = new QSplitter(Qt::Horizontal);
    panes->setObjectName(QStringLiteral("splPanes"));
    panes->addWidget(left);
    panes->addWidget(right);
    // Only the editor side grows with the window; the list side keeps at least 300 pixels and
    // starts at 380.
    panes->setStretchFactor(1, 1);
    panes->setChildrenCollapsible(false);
    left->setMinimumWidth(300);
    panes->setSizes({380, 1000});
    setCentralWidget(panes);
}

QSize SlideManagerWindow::boardScreenSize() const
{
    const QScreen* board = QGuiApplication::primaryScreen();
    // Falls back to 1920x1080 when there is no primary screen.
    return board ? board->size() : QSize(1920, 1080);
}

// A new slide's preview stands in the colour the dialog offers and the first background for
// those not picked yet, so that its text shows while it is typed.
SlideRecord SlideManagerWindow::previewRecord() const
{
    // Built from the same values a save writes; a stored slide's preview gets the record
    // unchanged.
    SlideRecord slide = m_fields.record();
    if (!inNewSlideMode())
        return slide;
    const auto fillBlank = [&slide](const QString& column, const QString& value) {
        if (slide.text(column).isEmpty())
            slide.set(column, value);
    };
    // Only blank fields are filled, so a colour or picture already chosen is kept.
    fillBlank(QStringLiteral("SlideFontColor"), m_colour.offeredNumber());
    fillBlank(QStringLiteral("SlideBackGroundImage"), m_c.Combo35->itemText(0));
    return slide;
}

bool SlideManagerWindow::mayLeaveSlide()
{
    // Before load completes, leaving is always allowed.
    if (!m_formLoaded)
        return true;
    return m_guard.mayLeave(inNewSlideMode() ? UnsavedChangesGuard::Unsaved::NewSlide
                                             : UnsavedChangesGuard::Unsaved::ShownSlide);
}

// The stored slide again, so that no discarded change stays on show.
void SlideManagerWindow::discardChanges()
{
    // Nothing to restore in new-slide mode, or without a current stored slide (position below 0).
    if (inNewSlideMode() || !m_slides || m_slides->position() < 0)
        return;
    // Reshowing the stored slide, reapplying its layout and remembering it leaves the guard with
    // no changes.
    m_browser.showCurrent();
    Combo36_Click();
    m_guard.remember();
}

// The question is asked once the close request has been turned down: were it asked inside the
// request, another request meanwhile (File > Exit, the window manager, a log-out) would find a
// close under way and complete it, whatever the answer.
void SlideManagerWindow::closeEvent(QCloseEvent* event)
{
    // m_closeAgreed is true only while askBeforeClosing calls close(), so that inner request
    // passes straight through.
    if (m_closeAgreed || !hasUnsavedChanges()) {
        QMainWindow::closeEvent(event);
        return;
    }
    event->ignore();
    // While a question is scheduled or being asked, further requests just wait for its answer.
    if (m_closeQuestionDue || m_guard.isAsking())
        return;
    m_closeQuestionDue = true;
    // A zero-time timer asks the question after this close request has returned.
    QTimer::singleShot(0, this, &SlideManagerWindow::askBeforeClosing);
}

// Back from another window, where the items may have changed.
void SlideManagerWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Only when the window becomes active after load.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_formLoaded)
        readMenu();
}

void SlideManagerWindow::askBeforeClosing()
{
    m_closeQuestionDue = false;
    // If the user keeps the slide, the window stays open.
    if (!mayLeaveSlide())
        return;
    // Reset when this call returns, so a later close request asks again.
    const QScopedValueRollback<bool> agreed(m_closeAgreed, true);
    close();
}

void SlideManagerWindow::afterMove()
{
    // The step buttons follow the browser; the other calls refresh the layout, baseline, highlight
    // and place for the slide now current.
    m_c.cmdMovePrevious->setEnabled(m_browser.previousEnabled());
    m_c.cmdMoveNext->setEnabled(m_browser.nextEnabled());
    Combo36_Click();
    m_guard.remember();
    selectListRow();
    showPosition();
}

void SlideManagerWindow::selectListRow()
{
    // Without a recordset, -1 clears the highlight.
    m_list->showEdited(m_slides ? m_slides->position() : -1);
}

void SlideManagerWindow::showPosition()
{
    // Without a recordset this reads "No slides", or the new-slide text with a count of 0.
    m_list->showPlace(m_slides ? m_slides->position() : -1, m_slides ? m_slides->recordCount() : 0,
                      inNewSlideMode());
}

void SlideManagerWindow::listRowChosen(int position)
{
    if (!m_slides)
        return;
    // Picking the row already shown does nothing, except in new-slide mode, where it leaves the
    // new slide for that stored one.
    if (position == m_slides->position() && !inNewSlideMode())
        return;
    if (!mayLeaveSlide()) {
        // Refused: the highlight returns to the slide still shown.
        selectListRow();
        return;
    }
    // Ends new-slide mode before moving, so the browsing buttons come back.
    if (inNewSlideMode())
        endNewSlideMode();
    m_browser.moveTo(position);
    afterMove();
}

void SlideManagerWindow::mnuAddBackgroundPicture_Click()
{
    m_pictures.add(boardScreenSize(), m_session.server());
}
