#include "SlideManagerWindow.h"

#include "BackgroundImport.h"
#include "BoardDatabase.h"
#include "BoardHeartbeats.h"
#include "BoardQueries.h"
#include "BoardSchema.h"
#include "BoardSettings.h"
#include "ChoiceLists.h"
#include "Clock.h"
#include "ColorNumber.h"
#include "DatabaseMessages.h"
#include "EditorRecordset.h"
#include "EntryRules.h"
#include "LimitedTextEdit.h"
#include "Logging.h"
#include "SlideEditorNames.h"
#include "SlideListModel.h"
#include "SlidePreview.h"
#include "SlideSchedule.h"
#include "SlideTypeLayout.h"
#include "SlideValidation.h"
#include "engine/SqlDialect.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
// An empty slide list is no failure; anything else a slide command meets is.
void logUnlessNoRow(const char* routine, const QString& what, const DbError& error)
{
    if (error.kind() != DbError::Kind::NoCurrentRow)
        qCWarning(lcDb).noquote()
            << QStringLiteral("SlideManagerWindow::%1:").arg(QLatin1String(routine)) << what << ":"
            << error.describe();
}

const QString newSlideCaption = QStringLiteral("New Slide");
const QString cancelCaption = QStringLiteral("Cancel");

// Controls whose loss of focus tidies or checks what was typed.
const char* const watchedOnFocusOut[] = {"Text1",   "Text2",   "Text3",         "Text5",  "Text7",
                                         "Text9",   "Text10",  "Text12",        "Text13", "Text14",
                                         "Text16",  "Text20",  "Text24",        "Check2", "Check3",
                                         "Combo31", "Combo32", "txtSlideBoards"};
const char* const trimmedOnFocusOut[] = {"Text1",  "Text3",  "Text5",  "Text7", "Text9",
                                         "Text12", "Text16", "Text20", "Text24"};
} // namespace

SlideManagerWindow::SlideManagerWindow(const InstallFolder& folder, Prompts& prompts,
                                       const Clock& clock, std::function<void(int)> endProgram,
                                       QWidget* parent)
    : QMainWindow(parent), m_folder(folder), m_prompts(prompts), m_clock(clock),
      m_endProgram(std::move(endProgram)), m_central(new QWidget(this)), m_c(m_central),
      m_browser(
          prompts, RecordBrowser::PastLast::StayQuietly,
          {[this](const SlideRecord& slide) { showSlide(slide); }, [this] { showNoSlide(); }}),
      m_listModel(new SlideListModel(this)), m_listFilter(new QSortFilterProxyModel(this)),
      m_temperature(clock)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Brevix Menu - Slide Manager"));
    layOut();
    connectReactions();
    watchFieldChanges();
    addShortcuts();
    // Fits the screen, down to 1366x768: the editor scrolls when its panels do not fit.
    const QRect available =
        (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
    resize(qMin(1800, available.width()), qMin(1040, available.height()));
}

SlideManagerWindow::~SlideManagerWindow()
{
    // The list's statements must go before their connection.
    m_slides.reset();
    m_db.reset();
}

void SlideManagerWindow::connectReactions()
{
    connect(m_c.cmdMoveNext, &QPushButton::clicked, this, &SlideManagerWindow::cmdMoveNext_Click);
    connect(m_c.cmdMovePrevious, &QPushButton::clicked, this,
            &SlideManagerWindow::cmdMovePrevious_Click);
    connect(m_c.Command1, &QPushButton::clicked, this, &SlideManagerWindow::Command1_Click);
    connect(m_c.Command2, &QPushButton::clicked, this, &SlideManagerWindow::Command2_Click);
    connect(m_c.Command3, &QPushButton::clicked, this, &SlideManagerWindow::Command3_Click);
    connect(m_c.Command6, &QPushButton::clicked, this, &SlideManagerWindow::Command6_Click);
    connect(lstSlides->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &SlideManagerWindow::listRowChosen);
    connect(txtFilter, &QLineEdit::textChanged, this, &SlideManagerWindow::filterList);
    connect(m_c.Combo36, &QComboBox::currentTextChanged, this, &SlideManagerWindow::Combo36_Click);
    connect(m_c.Text4, &QLineEdit::textChanged, this, &SlideManagerWindow::showColourSwatch);
    connect(m_c.Check1, &QCheckBox::toggled, m_c.DTPicker1, &QWidget::setEnabled);
    // Ticking a footer option empties the footer text: the two exclude each other.
    for (QCheckBox* box : {m_c.Check2, m_c.Check3}) {
        connect(box, &QCheckBox::toggled, this, [this](bool checked) {
            if (m_formLoaded && checked)
                m_c.Text13->clear();
        });
    }
    for (const char* name : watchedOnFocusOut)
        m_c.control(QLatin1String(name))->installEventFilter(this);
    for (int n = 1; n <= 36; ++n)
        m_c.combo(n)->installEventFilter(this);
}

bool SlideManagerWindow::load()
{
    setCursor(Qt::WaitCursor);
    m_formLoaded = false;
    m_c.DTPicker1->setDate(m_clock.today());
    m_c.DTPicker1->setEnabled(false);
    try {
        m_db = BoardDatabase::open(m_folder);
        m_slides = std::make_unique<EditorRecordset>(*m_db, QStringLiteral("BoardSlides"),
                                                     QLatin1String(BoardQueries::slideOrder()),
                                                     SlideListModel::listedColumns());
        m_browser.setRecords(m_slides.get());
        m_listModel->setRecords(m_slides.get());
    } catch (const DbError& error) {
        qCWarning(lcDb).noquote() << "SlideManagerWindow::load: the slides cannot be opened from"
                                  << m_folder.databaseFile() << ":" << error.describe();
        if (error.kind() == DbError::Kind::WrongPassword) {
            message(DatabaseMessages::wrongPasswordText(), DatabaseMessages::wrongPasswordTitle(),
                    Prompts::Icon::Critical);
            m_endProgram(1);
            return false;
        }
        return true; // the start-up stops here, as the editor has nothing to show
    }
    fncGetZipCode();
    m_temperature.setSite(m_currentZip, BoardSettings::weatherSiteAddress(m_db.get()));
    fncLoadCombosFontNames();
    fncSetupFontSizeCombos();
    fncLoadMiscCombos();
    fncLoadBoardNames();
    fillfields();
    m_c.SSTab1->setCurrentIndex(0);
    m_formLoaded = true;
    rememberShownValues();
    unsetCursor();
    return true;
}

QString SlideManagerWindow::readSetting(const QString& column)
{
    if (!m_db)
        throw DbError(DbError::Kind::ProviderFailure, QStringLiteral("no open database"));
    return BoardQueries::readProperty(*m_db, column);
}

void SlideManagerWindow::writeSetting(const QString& column, const QString& value)
{
    if (!m_db)
        throw DbError(DbError::Kind::ProviderFailure, QStringLiteral("no open database"));
    BoardQueries::writeProperty(*m_db, column, value);
}

void SlideManagerWindow::fncGetZipCode()
{
    try {
        m_currentZip = readSetting(QStringLiteral("ZipCode"));
    } catch (const DbError& error) {
        qCWarning(lcDb).noquote() << "SlideManagerWindow::fncGetZipCode: the zip code cannot be "
                                     "read:"
                                  << error.describe();
        m_currentZip.clear();
    }
}

namespace
{
// Filling a list picks nothing: the box keeps showing what it showed, and its list position
// is the entry of that text, if there is one.
void fillList(QComboBox* box, const QStringList& items)
{
    const QSignalBlocker quiet(box);
    const QString shown = box->currentText();
    box->addItems(items);
    box->setCurrentIndex(box->findText(shown));
    box->setEditText(shown);
}
} // namespace

void SlideManagerWindow::fncLoadCombosFontNames()
{
    const QStringList families = ChoiceLists::fontFamilies();
    for (const QString& name : SlideEditorNames::fontNameCombos())
        fillList(m_c.combo(name.mid(5).toInt()), families);
}

void SlideManagerWindow::fncSetupFontSizeCombos()
{
    const QStringList sizes = ChoiceLists::fontSizes();
    for (const QString& name : SlideEditorNames::fontSizeCombos())
        fillList(m_c.combo(name.mid(5).toInt()), sizes);
}

void SlideManagerWindow::fncLoadMiscCombos()
{
    fillList(m_c.Combo33, ChoiceLists::lineVisibleValues());
    fillList(m_c.Combo34, ChoiceLists::lineThicknesses());
    fillList(m_c.Combo36, ChoiceLists::slideTypes());
    fncLoadBackgrounds();
}

void SlideManagerWindow::fncLoadBackgrounds()
{
    fillList(m_c.Combo35, ChoiceLists::backgroundFiles(m_folder.backgroundsFolder(), server()));
}

// Only a server knows the boards, from their signs of life; on a file the box is typed only.
void SlideManagerWindow::fncLoadBoardNames()
{
    QStringList names;
    if (BoardDatabase* db = server()) {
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

BoardDatabase* SlideManagerWindow::server()
{
    return m_db && m_db->dialect().isServer() ? m_db.get() : nullptr;
}

void SlideManagerWindow::mnuReloadImageCombo_Click()
{
    m_c.Combo35->clear();
    m_c.Combo35->setEditText(QString());
    fncLoadBackgrounds();
}

void SlideManagerWindow::fncClearCombos()
{
    for (const QString& name : SlideEditorNames::comboBoxesCleared())
        m_c.setText(name, QString());
}

void SlideManagerWindow::fillfields()
{
    m_browser.showCurrent();
    afterMove();
}

void SlideManagerWindow::Combo36_Click()
{
    SlideTypeLayout::apply(m_c, m_c.Combo36->currentText());
}

void SlideManagerWindow::cmdMoveNext_Click()
{
    if (!mayLeaveSlide())
        return;
    m_browser.moveNext();
    afterMove();
    if (m_slides)
        m_c.Text27->setFocus();
}

void SlideManagerWindow::cmdMovePrevious_Click()
{
    if (!mayLeaveSlide())
        return;
    m_browser.movePrevious();
    afterMove();
    if (m_slides)
        m_c.Text27->setFocus();
}

bool SlideManagerWindow::inNewSlideMode() const
{
    return m_c.Command1->text() == cancelCaption;
}

void SlideManagerWindow::emptyEditor()
{
    for (const QString& name : SlideEditorNames::textBoxes())
        m_c.setText(name, QString());
    for (const QString& name : SlideEditorNames::comboBoxesForNewSlide())
        m_c.setText(name, QString());
    m_c.showSchedule(SlideSchedule());
    m_c.txtSlideBoards->clear();
}

void SlideManagerWindow::Command1_Click()
{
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
    emptyEditor();
    m_c.Combo33->setEditText(QStringLiteral("True"));
    m_c.Combo34->setEditText(QStringLiteral("3"));
    m_c.Combo36->setEditText(QStringLiteral("Single"));
    for (QCheckBox* box : {m_c.Check1, m_c.Check2, m_c.Check3})
        box->setChecked(false);
    m_c.Command1->setText(cancelCaption);
    m_c.Command1->setToolTip(QStringLiteral("Click here to cancel"));
    m_c.Command2->setEnabled(false);
    m_c.SSTab1->setCurrentIndex(0);
    m_browser.setNavigationEnabled(false);
    m_c.cmdMovePrevious->setEnabled(false);
    m_c.cmdMoveNext->setEnabled(false);
    Combo36_Click();
    rememberShownValues();
    {
        const QScopedValueRollback<bool> guard(m_selectingListRow, true);
        lstSlides->selectionModel()->clear();
    }
    showPosition();
    m_c.Text1->setFocus();
}

void SlideManagerWindow::leaveNewSlideMode()
{
    endNewSlideMode();
    emptyEditor();
    for (QCheckBox* box : {m_c.Check1, m_c.Check2, m_c.Check3})
        box->setChecked(false);
    m_c.SSTab1->setCurrentIndex(0);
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
    m_c.Command2->setEnabled(true);
    m_browser.setNavigationEnabled(true);
    m_c.cmdMovePrevious->setEnabled(true);
    m_c.cmdMoveNext->setEnabled(true);
}

void SlideManagerWindow::Command2_Click()
{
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
    m_listModel->refresh();
    afterMove();
    m_c.Text27->setFocus();
}

void SlideManagerWindow::Command3_Click()
{
    saveSlide();
}

// Shows the first gap that stops a save, if there is one.
bool SlideManagerWindow::refuseGap()
{
    auto gap = SlideValidation::firstGap([this](const QString& name) { return m_c.text(name); });
    if (!gap)
        gap = SlideValidation::showTimesGap(m_c.txtShowFrom->text(), m_c.txtShowUntil->text(),
                                            m_c.weekdaysText());
    if (!gap)
        return false;
    message(gap->message, gap->title, Prompts::Icon::Information);
    if (gap->tab >= 0)
        m_c.SSTab1->setCurrentIndex(gap->tab);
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
    if (!m_slides) {
        message(QStringLiteral("The slide was not saved: the slide list could not be read from "
                               "the database. Everything you entered is still in the editor."),
                QStringLiteral("Slide Not Saved"), Prompts::Icon::Critical);
        return false;
    }
    const bool adding = inNewSlideMode();
    if (!adding) {
        m_c.Command2->setEnabled(true);
        m_c.cmdMovePrevious->setEnabled(true);
        m_c.cmdMoveNext->setEnabled(true);
    }
    try {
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
    rememberShownValues();
    m_listModel->refresh();
    if (adding) {
        m_slides->moveLast();
        m_c.Command1->setText(newSlideCaption);
        m_c.Command1->setToolTip(QStringLiteral("Click here to add a new record"));
        m_c.Command2->setEnabled(true);
        m_browser.setNavigationEnabled(true);
        m_c.cmdMovePrevious->setEnabled(true);
        m_c.cmdMoveNext->setEnabled(true);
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
    if (!m_slides)
        throw DbError::noCurrentRow();
    for (const auto& [column, value] : editorValues())
        m_slides->setValue(column, value);
}

void SlideManagerWindow::Command6_Click()
{
    const std::optional<QColor> chosen = m_prompts.color(m_lastPickedColour);
    if (!chosen)
        return;
    m_lastPickedColour = *chosen;
    m_c.Text4->setText(QString::number(ColorNumber::fromColor(*chosen)));
}

void SlideManagerWindow::showColourSwatch()
{
    bool ok = false;
    const qint64 number = m_c.Text4->text().toLongLong(&ok);
    const QColor swatch = (ok && number >= 0 && number <= 16777215)
                              ? ColorNumber::toColor(qint32(number))
                              : QColor(Qt::white);
    QPalette palette = m_c.Text4->palette();
    palette.setColor(QPalette::Base, swatch);
    // The number stays readable on dark and light colours alike.
    palette.setColor(QPalette::Text, swatch.lightnessF() < 0.5 ? Qt::white : Qt::black);
    m_c.Text4->setPalette(palette);
}

void SlideManagerWindow::message(const QString& text, const QString& title, Prompts::Icon icon)
{
    m_prompts.message(text, title, icon);
}

bool SlideManagerWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Resize && widget == m_central->parentWidget()) {
        m_c.arrangeForWidth(widget->width());
    } else if (event->type() == QEvent::KeyPress) {
        if (auto* box = qobject_cast<QComboBox*>(watched))
            return refuseComboKey(box, event);
    } else if (event->type() == QEvent::FocusOut && widget && !m_inFocusRule) {
        // Only a move to another control of this window counts, not a popup list or a
        // message box taking the focus.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            const QScopedValueRollback<bool> guard(m_inFocusRule, true);
            focusLeft(widget);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool SlideManagerWindow::refuseComboKey(QComboBox* box, QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    // Control-key combinations such as Ctrl+V pass, whatever text the platform gives them;
    // Alt and Meta still deliver the character, so they are refused like plain typing.
    const bool combination = key->modifiers() & Qt::ControlModifier;
    if (combination || !EntryRules::isRefusedComboKey(key->text()))
        return false;
    // The typed character becomes a Backspace, as the lists only take picked values.
    if (QLineEdit* edit = box->lineEdit())
        edit->backspace();
    message(QStringLiteral("You can't type here. You can only select from the list."),
            QStringLiteral("Error - Can't Type Here"), Prompts::Icon::Information);
    return true;
}

void SlideManagerWindow::focusLeft(QWidget* control)
{
    const QString name = control->objectName();
    for (const char* trimmed : trimmedOnFocusOut) {
        if (name == QLatin1String(trimmed)) {
            m_c.setText(name, EntryRules::trimSpaces(m_c.text(name)));
            return;
        }
    }
    if (name == QLatin1String("Text10") || name == QLatin1String("Text14"))
        m_c.setText(name, EntryRules::trimBodyEnd(m_c.text(name)));
    else if (name == QLatin1String("Text2"))
        slideSpeedLeft();
    else if (name == QLatin1String("Text13"))
        footerTextLeft();
    else if (name == QLatin1String("Check2") || name == QLatin1String("Check3"))
        footerCheckLeft(static_cast<QCheckBox*>(control));
    else if (name == QLatin1String("Combo31") || name == QLatin1String("Combo32"))
        footerFontLeft();
    else if (name == QLatin1String("txtSlideBoards"))
        m_c.txtSlideBoards->setText(m_c.boardsText());
}

void SlideManagerWindow::slideSpeedLeft()
{
    if (EntryRules::isAcceptedSlideSpeed(m_c.Text2->text()))
        return;
    message(QStringLiteral("You can only enter a number between 2 and 60 into the Slide Speed "
                           "field."),
            QStringLiteral("Slide Speed - Input Error"), Prompts::Icon::Information);
    m_c.Text2->setFocus();
}

void SlideManagerWindow::footerCheckLeft(QCheckBox* box)
{
    if (!m_formLoaded || !box->isChecked())
        return;
    const bool dateTime = box == m_c.Check2;
    const QString must =
        dateTime ? QStringLiteral("must first select") : QStringLiteral("must select");
    if (m_c.Combo31->currentText().isEmpty()) {
        box->setChecked(false);
        message(QStringLiteral("In order to display the Date/Time you %1 a Footer Font Size and "
                               "Footer Font Name.")
                    .arg(must),
                QStringLiteral("Footer Font Size Is Blank"), Prompts::Icon::Information);
        m_c.Combo31->setFocus();
    } else if (m_c.Combo32->currentText().isEmpty()) {
        box->setChecked(false);
        message(QStringLiteral("In order to display the Temp you %1 a Footer Font Size and "
                               "Footer Font Name.")
                    .arg(must),
                QStringLiteral("Footer Font Name Is Blank"), Prompts::Icon::Information);
        m_c.Combo32->setFocus();
    }
}

void SlideManagerWindow::footerFontLeft()
{
    if (!m_formLoaded)
        return;
    for (QCheckBox* box : {m_c.Check3, m_c.Check2}) {
        if (!box->isChecked())
            continue;
        if (m_c.Combo31->currentText().isEmpty())
            message(QStringLiteral("In order to display the Date/Time you must select a Footer "
                                   "Font Size."),
                    QStringLiteral("Footer Font Size Is Blank"), Prompts::Icon::Information);
        if (m_c.Combo32->currentText().isEmpty())
            message(QStringLiteral("In order to display the Temp you must select a Footer Font "
                                   "Name."),
                    QStringLiteral("Footer Font Name Is Blank"), Prompts::Icon::Information);
    }
}

void SlideManagerWindow::footerTextLeft()
{
    m_c.Text13->setText(EntryRules::trimSpaces(m_c.Text13->text()));
    if (m_c.Text13->text().isEmpty())
        return;
    if (m_c.Check2->isChecked()) {
        message(QStringLiteral("You can't display footer text and Date/Time at the same time."),
                QStringLiteral("Error"), Prompts::Icon::Critical);
        m_c.Text13->clear();
    } else if (m_c.Check3->isChecked()) {
        message(QStringLiteral("You can't display footer text and the Temp at the same time."),
                QStringLiteral("Error"), Prompts::Icon::Critical);
        m_c.Text13->clear();
    }
}

void SlideManagerWindow::layOut()
{
    auto* editor = new QScrollArea;
    editor->setObjectName(QStringLiteral("scrEditor"));
    editor->setWidgetResizable(true);
    editor->setFrameShape(QFrame::NoFrame);
    editor->setWidget(m_central);
    editor->viewport()->installEventFilter(this);

    QWidget* buttons = m_c.Command1->parentWidget();
    lblSlidePosition = new QLabel(buttons);
    lblSlidePosition->setObjectName(QStringLiteral("lblSlidePosition"));
    lblSlidePosition->setAccessibleName(QStringLiteral("Place of the slide in the list"));
    static_cast<QBoxLayout*>(buttons->layout())->insertWidget(3, lblSlidePosition);

    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 6, 6);
    rightLayout->addWidget(editor, 1);
    rightLayout->addWidget(buttons);

    picPreview = new SlidePreview(m_folder, m_clock);
    picPreview->setBoardSize(boardScreenSize());
    txtFilter = new QLineEdit;
    txtFilter->setObjectName(QStringLiteral("txtFilter"));
    txtFilter->setAccessibleName(QStringLiteral("Find slides by name"));
    txtFilter->setPlaceholderText(QStringLiteral("Find a slide by name (Ctrl+F)"));
    txtFilter->setClearButtonEnabled(true);
    m_listFilter->setSourceModel(m_listModel);
    m_listFilter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_listFilter->setFilterKeyColumn(SlideListModel::Name);
    lstSlides = new QTableView;
    lstSlides->setObjectName(QStringLiteral("lstSlides"));
    lstSlides->setAccessibleName(QStringLiteral("Slides"));
    lstSlides->setModel(m_listFilter);
    lstSlides->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstSlides->setSelectionMode(QAbstractItemView::SingleSelection);
    lstSlides->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstSlides->setAlternatingRowColors(true);
    lstSlides->setWordWrap(false);
    lstSlides->verticalHeader()->hide();
    // Rows of one height need no measuring, so a list of thousands opens at once.
    lstSlides->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lstSlides->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    lstSlides->horizontalHeader()->setSectionResizeMode(SlideListModel::Name, QHeaderView::Stretch);
    lstSlides->horizontalHeader()->setSectionResizeMode(SlideListModel::Type,
                                                        QHeaderView::ResizeToContents);
    lstSlides->horizontalHeader()->setSectionResizeMode(SlideListModel::Date,
                                                        QHeaderView::ResizeToContents);

    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(6, 6, 0, 6);
    leftLayout->addWidget(picPreview);
    leftLayout->addWidget(txtFilter);
    leftLayout->addWidget(lstSlides, 1);

    auto* panes = new QSplitter(Qt::Horizontal);
    panes->setObjectName(QStringLiteral("splPanes"));
    panes->addWidget(left);
    panes->addWidget(right);
    panes->setStretchFactor(1, 1);
    panes->setChildrenCollapsible(false);
    left->setMinimumWidth(300);
    panes->setSizes({380, 1000});
    setCentralWidget(panes);
}

QSize SlideManagerWindow::boardScreenSize() const
{
    const QScreen* board = QGuiApplication::primaryScreen();
    return board ? board->size() : QSize(1920, 1080);
}

void SlideManagerWindow::watchFieldChanges()
{
    m_previewTimer.setSingleShot(true);
    m_previewTimer.setInterval(40);
    connect(&m_previewTimer, &QTimer::timeout, this, &SlideManagerWindow::drawPreview);
    connect(&m_temperature, &TemperatureService::fetched, this, [this] {
        picPreview->setTemperature(m_temperature.current());
        m_previewTimer.start();
    });
    const auto changed = [this] { m_previewTimer.start(); };
    for (QObject* child : m_central->findChildren<QWidget*>()) {
        if (auto* edit = qobject_cast<QLineEdit*>(child))
            connect(edit, &QLineEdit::textChanged, this, changed);
        else if (auto* body = qobject_cast<QPlainTextEdit*>(child))
            connect(body, &QPlainTextEdit::textChanged, this, changed);
        else if (auto* box = qobject_cast<QComboBox*>(child))
            connect(box, &QComboBox::currentTextChanged, this, changed);
        else if (auto* check = qobject_cast<QCheckBox*>(child))
            connect(check, &QCheckBox::toggled, this, changed);
        else if (auto* date = qobject_cast<QDateEdit*>(child))
            connect(date, &QDateEdit::dateChanged, this, changed);
    }
}

void SlideManagerWindow::drawPreview()
{
    picPreview->draw(editorRecord());
}

void SlideManagerWindow::addShortcuts()
{
    const auto shortcut = [this](QKeySequence keys, const char* name, auto action) {
        auto* key = new QShortcut(keys, this);
        key->setObjectName(QLatin1String(name));
        connect(key, &QShortcut::activated, this, action);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), "keyUpdate", [this] { m_c.Command3->click(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_N), "keyNewSlide", [this] {
        if (!inNewSlideMode())
            m_c.Command1->click();
    });
    shortcut(QKeySequence(Qt::Key_PageUp), "keyPrevious", [this] { m_c.cmdMovePrevious->click(); });
    shortcut(QKeySequence(Qt::Key_PageDown), "keyNext", [this] { m_c.cmdMoveNext->click(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_F), "keyFind", [this] {
        txtFilter->setFocus(Qt::ShortcutFocusReason);
        txtFilter->selectAll();
    });
    m_c.Command3->setToolTip(m_c.Command3->toolTip() + QStringLiteral(" (Ctrl+S)"));
    m_c.Command1->setToolTip(m_c.Command1->toolTip() + QStringLiteral(" (Ctrl+N)"));
    m_c.cmdMovePrevious->setToolTip(m_c.cmdMovePrevious->toolTip() + QStringLiteral(" (Page Up)"));
    m_c.cmdMoveNext->setToolTip(m_c.cmdMoveNext->toolTip() + QStringLiteral(" (Page Down)"));
}

QList<QPair<QString, QVariant>> SlideManagerWindow::editorValues() const
{
    QList<QPair<QString, QVariant>> values;
    for (const SlideEditorNames::Binding& binding : SlideEditorNames::fieldMap()) {
        if (auto* box = qobject_cast<QCheckBox*>(m_c.control(binding.control)))
            values.append({binding.column, box->isChecked() ? 1 : 0});
        else if (binding.control == QLatin1String("DTPicker1")) {
            // Without the date option the stored date stays as it was.
            if (m_c.Check1->isChecked())
                values.append({binding.column, m_c.DTPicker1->date()});
        } else {
            values.append({binding.column, m_c.text(binding.control)});
        }
    }
    // Stored in their plain forms ("06:00", empty for every day), whatever was typed.
    const SlideSchedule window = m_c.schedule();
    values.append({QStringLiteral("SlideStartTime"), window.startText()});
    values.append({QStringLiteral("SlideEndTime"), window.endText()});
    values.append({QStringLiteral("SlideWeekdays"), window.weekdaysText()});
    values.append({BoardSchema::boardsColumn(), m_c.boardsText()});
    return values;
}

SlideRecord SlideManagerWindow::editorRecord() const
{
    SlideRecord slide;
    for (const auto& [column, value] : editorValues())
        slide.set(column, EditorRecordset::storedForm(column, value));
    return slide;
}

void SlideManagerWindow::rememberShownValues()
{
    m_shownValues = editorValues();
}

bool SlideManagerWindow::hasUnsavedChanges() const
{
    return m_formLoaded && editorValues() != m_shownValues;
}

bool SlideManagerWindow::mayLeaveSlide()
{
    if (!hasUnsavedChanges())
        return true;
    const QString which = inNewSlideMode()
                              ? QStringLiteral("The new slide has not been saved.")
                              : QStringLiteral("This slide has changes that are not saved.");
    switch (m_prompts.message(which + QStringLiteral(" Save them before you go on?"),
                              QStringLiteral("Unsaved Changes"), Prompts::Icon::Question,
                              Prompts::Buttons::SaveDiscardCancel)) {
    case Prompts::Answer::Yes:
        return saveSlide();
    case Prompts::Answer::No:
        discardChanges();
        return true;
    default:
        return false;
    }
}

// The stored slide again, so that no discarded change stays on show.
void SlideManagerWindow::discardChanges()
{
    if (inNewSlideMode() || !m_slides || m_slides->position() < 0)
        return;
    m_browser.showCurrent();
    Combo36_Click();
    rememberShownValues();
}

void SlideManagerWindow::closeEvent(QCloseEvent* event)
{
    if (mayLeaveSlide())
        QMainWindow::closeEvent(event);
    else
        event->ignore();
}

void SlideManagerWindow::showSlide(const SlideRecord& slide)
{
    for (const SlideEditorNames::Binding& binding : SlideEditorNames::fieldMap()) {
        if (auto* box = qobject_cast<QCheckBox*>(m_c.control(binding.control))) {
            box->setChecked(slide.isTrue(binding.column));
            // The date is shown only for a slide limited to it.
            if (box == m_c.Check1 && box->isChecked())
                m_c.DTPicker1->setDate(QDate::fromString(
                    slide.text(QStringLiteral("SlideDisplayOnlyDate")), Qt::ISODate));
        } else if (binding.control != QLatin1String("DTPicker1")) {
            m_c.setText(binding.control, slide.text(binding.column));
        }
    }
    m_c.showSchedule(SlideSchedule::read(slide));
    m_c.txtSlideBoards->setText(slide.text(BoardSchema::boardsColumn()));
}

void SlideManagerWindow::showNoSlide()
{
    fncClearCombos();
    for (const QString& name : SlideEditorNames::textBoxes())
        m_c.setText(name, QString());
    m_c.txtSlideBoards->clear();
}

void SlideManagerWindow::afterMove()
{
    m_c.cmdMovePrevious->setEnabled(m_browser.previousEnabled());
    m_c.cmdMoveNext->setEnabled(m_browser.nextEnabled());
    Combo36_Click();
    rememberShownValues();
    selectListRow();
    showPosition();
}

void SlideManagerWindow::selectListRow()
{
    const int position = m_slides ? m_slides->position() : -1;
    const QModelIndex row = m_listFilter->mapFromSource(m_listModel->index(position, 0));
    const QScopedValueRollback<bool> guard(m_selectingListRow, true);
    if (!row.isValid()) {
        lstSlides->selectionModel()->clear();
        return;
    }
    lstSlides->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
    lstSlides->scrollTo(row);
}

void SlideManagerWindow::showPosition()
{
    const int count = m_slides ? m_slides->recordCount() : 0;
    const int position = m_slides ? m_slides->position() : -1;
    if (inNewSlideMode())
        lblSlidePosition->setText(QStringLiteral("New slide (%1 saved)").arg(count));
    else if (position < 0)
        lblSlidePosition->setText(QStringLiteral("No slides"));
    else
        lblSlidePosition->setText(QStringLiteral("Slide %1 of %2").arg(position + 1).arg(count));
}

void SlideManagerWindow::listRowChosen(const QModelIndex& row)
{
    if (m_selectingListRow || !row.isValid() || !m_slides)
        return;
    const int position = m_listFilter->mapToSource(row).row();
    if (position == m_slides->position() && !inNewSlideMode())
        return;
    if (!mayLeaveSlide()) {
        selectListRow();
        return;
    }
    if (inNewSlideMode())
        endNewSlideMode();
    m_browser.moveTo(position);
    afterMove();
}

void SlideManagerWindow::filterList(const QString& text)
{
    m_listFilter->setFilterFixedString(text);
    selectListRow();
}

void SlideManagerWindow::mnuAddBackgroundPicture_Click()
{
    const QStringList files = m_prompts.openFiles(QStringLiteral("Add Background Pictures"),
                                                  QString(), BackgroundImport::pictureFilter());
    if (files.isEmpty())
        return;
    BackgroundImport import(m_folder.backgroundsFolder(), boardScreenSize(), m_prompts, server());
    if (import.importFiles(files).isEmpty())
        return;
    // The new pictures can be picked at once; the box keeps what it shows.
    const QString shown = m_c.Combo35->currentText();
    const QSignalBlocker quiet(m_c.Combo35);
    m_c.Combo35->clear();
    m_c.Combo35->setEditText(shown);
    fncLoadBackgrounds();
}
