/*
 * Builds every control of the slide editor into the parent widget: the properties and header group
 * boxes in a row that arrangeForWidth may stack, the tabbed menu sections below, and the
 * navigation and command buttons at the bottom. Each control goes through add, which sets its
 * object name and records it in m_controls, so the lookups by name (control, combo, label, text,
 * setText) find only controls built here. The show-time boxes and weekday checks keep lblShowTimes
 * describing the window as they change, and the board picker writes into the Show On Boards box.
 */
#include "SlideEditorControls.h"

#include "EntryRules.h"
#include "FocusParking.h"
#include "LimitedTextEdit.h"
#include "SlideBoards.h"
#include "SlideEditorNames.h"
#include "SlideSchedule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QConicalGradient>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{
// Dynamic property under which a line edit keeps its typing limit, because setText may raise
// maxLength to fit a longer stored text and the first limit must survive that.
const char typingLimit[] = "typingLimit";

const char bodyTip[] =
    "Type as many lines as you want. Hit enter where you want to create a line break. Having to "
    "many lines may effect other menu sections appearing on the board for this slide. Special "
    "fonts won't line up on board, so keep testing until aligned.";

// A small colour wheel for the colour button.
QIcon colourWheelIcon()
{
    // The pixmap is filled transparent so only the circle shows; the 28-pixel circle at offset 2
    // leaves a 2-pixel margin for its 1-pixel outline.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QConicalGradient wheel(16, 16, 0);
    const QColor stops[] = {Qt::red, Qt::yellow, Qt::green, Qt::cyan, Qt::blue, Qt::magenta};
    // Six hues at sixths of the turn (0, 1/6 … 5/6).
    for (int i = 0; i < 6; ++i)
        wheel.setColorAt(i / 6.0, stops[i]);
    // Red again at the end of the turn, so magenta blends back into red with no hard edge.
    wheel.setColorAt(1, Qt::red);
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.setBrush(wheel);
    painter.drawEllipse(QRectF(2, 2, 28, 28));
    return QIcon(pixmap);
}

// Other controls take their accessible name from the label whose buddy they are; a combo box
// would be named by the value it shows, so it is given the label's caption.
void nameAfterLabel(QLabel* label)
{
    // A buddy of any other type keeps its own naming; a label without a buddy gives null and
    // nothing is set.
    if (auto* box = qobject_cast<QComboBox*>(label->buddy()))
        box->setAccessibleName(label->text());
}

// A label and its field side by side on one grid row; labels of tall fields sit at the top.
void addPair(QGridLayout* grid, int row, int column, QLabel* label, QWidget* field)
{
    // Only QPlainTextEdit fields, the section bodies, pull their label to the top; other labels
    // keep the default vertical centring.
    grid->addWidget(label, row, column,
                    qobject_cast<QPlainTextEdit*>(field) ? Qt::AlignTop : Qt::Alignment());
    grid->addWidget(field, row, column + 1);
    // The buddy must be set before nameAfterLabel, which finds the combo box through it.
    label->setBuddy(field);
    nameAfterLabel(label);
}
} // namespace

SlideEditorControls::SlideEditorControls(QWidget* parent) : m_parent(parent)
{
    // The layout is installed on parent, so the parent ends up owning every widget placed in it.
    auto* layout = new QVBoxLayout(parent);
    // Direction starts side by side; arrangeForWidth switches it later.
    m_top = new QBoxLayout(QBoxLayout::LeftToRight);
    m_top->addWidget(buildProperties(), 1);
    m_top->addWidget(buildHeader(), 1);
    layout->addLayout(m_top);
    layout->addWidget(buildSections(), 1);
    layout->addWidget(buildButtons());

    // These lookups find controls the build calls above created inside the section tabs; made
    // before those calls they would give null.
    Text10 = textEdit(QStringLiteral("Text10"));
    Text14 = textEdit(QStringLiteral("Text14"));
    Text13 = lineEdit(QStringLiteral("Text13"));
    Combo31 = combo(31);
    Combo32 = combo(32);
    Combo33 = combo(33);
    Combo34 = combo(34);
    Combo35 = combo(35);
    Combo36 = combo(36);
}

void SlideEditorControls::arrangeForWidth(int width)
{
    // The side-by-side width is both frames' minimum widths plus the spacing between them and the
    // outer margins: frames of 400 and 450, spacing 6 and margins of 9 each need 874, so a width
    // of 873 stacks them.
    const QMargins margins = m_parent->layout()->contentsMargins();
    const int sideBySide = Frame3->minimumSizeHint().width() + Frame2->minimumSizeHint().width() +
                           m_top->spacing() + margins.left() + margins.right();
    m_top->setDirection(width >= sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

template <typename Widget> Widget* SlideEditorControls::add(const QString& name, Widget* widget)
{
    // A second add with the same name replaces the first entry in m_controls, so name lookups find
    // only the later widget.
    widget->setObjectName(name);
    m_controls.insert(name, widget);
    return widget;
}

QLabel* SlideEditorControls::addLabel(int number, const QString& caption)
{
    return add(QStringLiteral("Label%1").arg(number), new QLabel(caption));
}

QLineEdit* SlideEditorControls::addLineEdit(const QString& name, int maxLength, const QString& tip)
{
    auto* edit = add(name, new QLineEdit);
    edit->setMaxLength(maxLength);
    // The limit is also kept apart from maxLength, which setText may widen for a longer stored
    // text.
    edit->setProperty(typingLimit, maxLength);
    edit->setToolTip(tip);
    return edit;
}

QComboBox* SlideEditorControls::addCombo(int number, const QString& tip)
{
    // Editable, so that a stored value outside the list still shows; typing is refused by
    // the editor's key filter.
    auto* box = add(QStringLiteral("Combo%1").arg(number), new QComboBox);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // No completer, so the editable box does not propose list entries against what is in it.
    box->setCompleter(nullptr);
    box->setToolTip(tip);
    // Font-name boxes get room for 16 characters and the others 5, so font names show whole while
    // sizes and yes/no values stay narrow.
    const bool fontName = SlideEditorNames::fontNameCombos().contains(box->objectName());
    box->setMinimumContentsLength(fontName ? 16 : 5);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

void SlideEditorControls::setCaption(int labelNumber, const QString& caption)
{
    QLabel* captioned = label(labelNumber);
    captioned->setText(caption);
    // Renaming after the caption change keeps a combo box's accessible name matching what its
    // label now says.
    nameAfterLabel(captioned);
}

QComboBox* SlideEditorControls::combo(int number) const
{
    // Null when no control has that name or when it is of another type; the label, lineEdit and
    // textEdit lookups behave the same.
    return qobject_cast<QComboBox*>(control(QStringLiteral("Combo%1").arg(number)));
}

QLabel* SlideEditorControls::label(int number) const
{
    return qobject_cast<QLabel*>(control(QStringLiteral("Label%1").arg(number)));
}

QLineEdit* SlideEditorControls::lineEdit(const QString& name) const
{
    return qobject_cast<QLineEdit*>(control(name));
}

LimitedTextEdit* SlideEditorControls::textEdit(const QString& name) const
{
    return qobject_cast<LimitedTextEdit*>(control(name));
}

QString SlideEditorControls::text(const QString& name) const
{
    // A name that is unknown, or a control that is neither a line edit, a combo box nor a
    // LimitedTextEdit, gives an empty string.
    QWidget* widget = control(name);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* box = qobject_cast<QComboBox*>(widget))
        return box->currentText();
    if (auto* body = qobject_cast<LimitedTextEdit*>(widget))
        return body->storedText();
    return QString();
}

void SlideEditorControls::setText(const QString& name, const QString& text)
{
    QWidget* widget = control(name);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // The limit is for typing: a longer stored text is shown, and saved, whole.
        edit->setMaxLength(std::max(edit->property(typingLimit).toInt(), int(text.size())));
        // maxLength is raised before the text is set so setText does not cut it: with a limit of
        // 50, a 60-character text sets maxLength to 60, and a later 20-character text sets it back
        // to 50.
        edit->setText(text);
    } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
        // The list position follows the text, so the pop-up opens at the shown value and the
        // wheel and arrow keys step from it; a value outside the list leaves no position.
        box->setCurrentIndex(box->findText(text));
        // Set after the index because a change of index replaces the edit text with the item's;
        // for a value outside the list the index is -1 and the given text still shows.
        box->setEditText(text);
    } else if (auto* body = qobject_cast<LimitedTextEdit*>(widget))
        body->setStoredText(text);
}

QWidget* SlideEditorControls::buildProperties()
{
    Frame3 = add(QStringLiteral("Frame3"), new QGroupBox(QStringLiteral("Slide Properties")));
    auto* grid = new QGridLayout(Frame3);

    Text1 = addLineEdit(QStringLiteral("Text1"), 50,
                        QStringLiteral("This text does not appear on the board"));
    addPair(grid, 0, 0, addLabel(1, QStringLiteral("Slide Name")), Text1);
    // addPair put the field in column 1 only; it is placed again here to span columns 1 to 3.
    grid->addWidget(Text1, 0, 1, 1, 3);

    Text2 = addLineEdit(QStringLiteral("Text2"), 2,
                        QStringLiteral("Select the number of seconds this slide should be visible "
                                       "before the next one is displayed. 2-60 seconds"));
    // Two characters of seconds (2 to 60 by its tip) need little room.
    Text2->setMaximumWidth(60);
    addPair(grid, 1, 0, addLabel(2, QStringLiteral("Slide Speed - Seconds")), Text2);

    Text4 = addLineEdit(QStringLiteral("Text4"), 100,
                        QStringLiteral("Current slides font color. Click the button to select the "
                                       "color of all of the text on each slide. You can only "
                                       "choose one color per slide."));
    // The colour text is not typed: it is read-only and out of the tab order, and Command6 is the
    // control for choosing it.
    Text4->setReadOnly(true);
    Text4->setFocusPolicy(Qt::NoFocus);
    Command6 = add(QStringLiteral("Command6"), new QPushButton);
    Command6->setIcon(colourWheelIcon());
    Command6->setToolTip(QStringLiteral("Click this button to select the color of all of the text "
                                        "on each slide. You can only choose one color per slide."));
    auto* colour = new QHBoxLayout;
    colour->addWidget(Text4, 1);
    colour->addWidget(Command6);
    Command6->setAccessibleName(QStringLiteral("Choose Slide Font Color"));
    QLabel* colourLabel = addLabel(4, QStringLiteral("Slide Font Color"));
    // The buddy is set by hand, not through addPair, because the field shares its cell with the
    // button in a nested layout.
    colourLabel->setBuddy(Text4);
    grid->addWidget(colourLabel, 1, 2);
    grid->addLayout(colour, 1, 3);

    addPair(grid, 2, 0, addLabel(8, QStringLiteral("Background Image")),
            addCombo(35, QStringLiteral("Select the background image for this slide. You can add "
                                        "additional background images by clicking the Properties "
                                        "menu then Background images")));
    // Placed again to span columns 1 to 3, like Text1.
    grid->addWidget(combo(35), 2, 1, 1, 3);
    addPair(grid, 3, 0, addLabel(53, QStringLiteral("Line Visible")),
            addCombo(33, QStringLiteral("Select if you want the lines that separate the menu "
                                        "sections to be visible or not")));
    addPair(grid, 3, 2, addLabel(54, QStringLiteral("Line Thickness")),
            addCombo(34, QStringLiteral("Select the thickness of the lines that separate the menu "
                                        "sections")));
    addPair(grid, 4, 0, addLabel(55, QStringLiteral("Slide Type")),
            addCombo(36, QStringLiteral("Click here to select the style of slide you want this "
                                        "one to be")));
    // Placed again to span columns 1 to 3.
    grid->addWidget(combo(36), 4, 1, 1, 3);

    Frame4 = add(QStringLiteral("Frame4"), new QGroupBox);
    auto* dateRow = new QHBoxLayout(Frame4);
    Check1 = add(QStringLiteral("Check1"),
                 new QCheckBox(QStringLiteral("Only Display Only On This Date")));
    DTPicker1 = add(QStringLiteral("DTPicker1"), new QDateEdit);
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setAccessibleName(QStringLiteral("Display Date"));
    dateRow->addWidget(Check1);
    dateRow->addWidget(DTPicker1);
    // Label56 starts without text, beside the date picker.
    dateRow->addWidget(addLabel(56, QString()));
    dateRow->addStretch();
    grid->addWidget(Frame4, 5, 0, 1, 4);
    grid->addWidget(buildShowTimes(), 6, 0, 1, 4);
    // Columns 1 and 3 hold the fields and share the spare width; the label columns 0 and 2 keep
    // their natural width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return Frame3;
}

QLineEdit* SlideEditorControls::addTimeBox(const QString& name, const QString& caption,
                                           const QString& tip)
{
    auto* box = add(name, new QLineEdit);
    box->setAccessibleName(caption);
    box->setToolTip(tip);
    box->setPlaceholderText(QStringLiteral("HH:MM"));
    // Only what a time is written with can be typed, and it stays as typed: Update refuses,
    // with a message, anything that is not a time of day, rather than the box quietly turning
    // "25:00" into "2:00".
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9: ]*")), box));
    // The validator admits any mix of digits, colons and spaces, such as "25:00" or "1:2:3", so
    // whether it is a real time is left to SlideSchedule; when editing ends the text is passed
    // through EntryRules::trimSpaces.
    QObject::connect(box, &QLineEdit::editingFinished, box,
                     [box] { box->setText(EntryRules::trimSpaces(box->text())); });
    // Twice the width of "00:00" in the box's own font leaves room for the frame and padding.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00:00")) * 2);
    // describeShowTimes reads lblShowTimes, which buildShowTimes creates only after both time
    // boxes, so nothing may change these boxes' text before then.
    QObject::connect(box, &QLineEdit::textChanged, box, [this] { describeShowTimes(); });
    return box;
}

QWidget* SlideEditorControls::buildShowTimes()
{
    Frame5 = add(QStringLiteral("Frame5"), new QGroupBox);
    auto* grid = new QGridLayout(Frame5);
    txtShowFrom = addTimeBox(QStringLiteral("txtShowFrom"), QStringLiteral("Show From"),
                             QStringLiteral("The time of day this slide starts to show, such as "
                                            "06:00. Leave it empty to show it from midnight."));
    txtShowUntil = addTimeBox(QStringLiteral("txtShowUntil"), QStringLiteral("Show Until"),
                              QStringLiteral("The time of day this slide stops showing, such as "
                                             "11:00. Leave it empty to show it until midnight. A "
                                             "time before Show From runs past midnight."));
    addPair(grid, 0, 0, add(QStringLiteral("lblShowFrom"), new QLabel(QStringLiteral("Show From"))),
            txtShowFrom);
    addPair(grid, 0, 2,
            add(QStringLiteral("lblShowUntil"), new QLabel(QStringLiteral("Show Until"))),
            txtShowUntil);
    lblShowTimes = add(QStringLiteral("lblShowTimes"), new QLabel);
    // Read out as it reads: what it says is the point.
    lblShowTimes->setAccessibleDescription(QStringLiteral("When the slide shows"));
    lblShowTimes->setWordWrap(true);

    // Monday first, matching chkShowOn and weekdaysText; each check is named from the first three
    // letters, as in chkShowOnMon.
    static const char* const days[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                       "Friday", "Saturday", "Sunday"};
    auto* week = new QHBoxLayout;
    for (int day = 0; day < 7; ++day) {
        const QString name = QLatin1String(days[day]);
        chkShowOn[day] =
            add(QStringLiteral("chkShowOn") + name.left(3), new QCheckBox(name.left(3)));
        chkShowOn[day]->setAccessibleName(QStringLiteral("Show on ") + name);
        chkShowOn[day]->setToolTip(QStringLiteral("Show this slide on %1s").arg(name));
        // All seven days start checked.
        chkShowOn[day]->setChecked(true);
        // Each toggle re-describes the window; the connection ends with lblShowTimes.
        QObject::connect(chkShowOn[day], &QCheckBox::toggled, lblShowTimes,
                         [this] { describeShowTimes(); });
        week->addWidget(chkShowOn[day]);
    }
    week->addStretch();
    auto* showOn = add(QStringLiteral("lblShowOn"), new QLabel(QStringLiteral("Show On")));
    grid->addWidget(showOn, 1, 0);
    grid->addLayout(week, 1, 1, 1, 4);
    grid->addWidget(lblShowTimes, 2, 1, 1, 4);
    addBoardsRow(grid, 3);
    grid->setColumnStretch(4, 1);
    // Run once the boxes, checks and label all exist, so the label shows a summary before any
    // change.
    describeShowTimes();
    return Frame5;
}

QString SlideEditorControls::weekdaysText() const
{
    QString text;
    // Seven characters in chkShowOn order: every day checked but Sunday gives "1111110".
    for (const QCheckBox* box : chkShowOn)
        text += box->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

SlideSchedule SlideEditorControls::schedule() const
{
    return SlideSchedule::fromTexts(txtShowFrom->text(), txtShowUntil->text(), weekdaysText());
}

void SlideEditorControls::showSchedule(const SlideSchedule& schedule)
{
    txtShowFrom->setText(schedule.startText());
    txtShowUntil->setText(schedule.endText());
    // isOn counts days 1 to 7 while the array counts from 0, so day 1 sets the Monday check; each
    // setText and setChecked here also re-describes the window through the connections.
    for (int day = 1; day <= 7; ++day)
        chkShowOn[day - 1]->setChecked(schedule.isOn(day));
}

void SlideEditorControls::describeShowTimes()
{
    const SlideSchedule window = schedule();
    // An empty problem means the window can be saved; otherwise the label says why it cannot.
    lblShowTimes->setText(window.problem().isEmpty()
                              ? QStringLiteral("Shows: %1").arg(window.describe())
                              : QStringLiteral("Cannot be saved: %1").arg(window.problem()));
}

void SlideEditorControls::addBoardsRow(QGridLayout* grid, int row)
{
    const QString caption = QStringLiteral("Show On Boards");
    txtSlideBoards = add(QStringLiteral("txtSlideBoards"), new QLineEdit);
    txtSlideBoards->setAccessibleName(caption);
    txtSlideBoards->setPlaceholderText(QStringLiteral("Every board"));
    txtSlideBoards->setToolTip(QStringLiteral("The names of the boards that show this slide, "
                                              "separated by commas. Leave it empty to show it on "
                                              "every board."));
    cboBoardPicker = add(QStringLiteral("cboBoardPicker"), new QComboBox);
    cboBoardPicker->setAccessibleName(QStringLiteral("Add a board to Show On Boards"));
    cboBoardPicker->setToolTip(QStringLiteral("Pick a board to add it to the boards that show "
                                              "this slide"));
    // The placeholder shows whenever the current index is -1, which is how the picker is kept.
    cboBoardPicker->setPlaceholderText(QStringLiteral("Add a board"));
    cboBoardPicker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Stays disabled until offerBoards gives it names.
    cboBoardPicker->setEnabled(false);
    // activated fires on a user choice only, so the reset to -1 inside does not add a board again.
    QObject::connect(cboBoardPicker, &QComboBox::activated, cboBoardPicker, [this](int index) {
        addBoard(cboBoardPicker->itemText(index));
        // The picker only adds: it shows no choice of its own.
        cboBoardPicker->setCurrentIndex(-1);
    });
    addPair(grid, row, 0, add(QStringLiteral("lblSlideBoards"), new QLabel(caption)),
            txtSlideBoards);
    grid->addWidget(txtSlideBoards, row, 1, 1, 3);
    grid->addWidget(cboBoardPicker, row, 4);
}

QString SlideEditorControls::boardsText() const
{
    // Empty when the box holds no names, which stands for every board.
    return SlideBoards::namesIn(txtSlideBoards->text()).join(QStringLiteral(", "));
}

void SlideEditorControls::offerBoards(const QStringList& names)
{
    // The old offer is dropped; index -1 brings back the placeholder rather than showing the first
    // name.
    cboBoardPicker->clear();
    cboBoardPicker->addItems(names);
    cboBoardPicker->setCurrentIndex(-1);
    cboBoardPicker->setEnabled(!names.isEmpty());
}

void SlideEditorControls::addBoard(const QString& name)
{
    QStringList names = SlideBoards::namesIn(txtSlideBoards->text());
    // Compared without case: picking "bar" when "Bar" is listed leaves the list unchanged.
    if (!names.contains(name, Qt::CaseInsensitive))
        names << name;
    // The box is rewritten in the joined form, which also tidies what had been typed in it.
    txtSlideBoards->setText(names.join(QStringLiteral(", ")));
}

QWidget* SlideEditorControls::buildHeader()
{
    Frame2 = add(QStringLiteral("Frame2"), new QGroupBox(QStringLiteral("Slide Header Section")));
    auto* grid = new QGridLayout(Frame2);
    Text3 = addLineEdit(QStringLiteral("Text3"), 50,
                        QStringLiteral("This is the top test section on the board"));
    addPair(grid, 0, 0, addLabel(3, QStringLiteral("Slide Company Name Header Text")), Text3);
    grid->addWidget(Text3, 0, 1, 1, 3);
    addPair(grid, 1, 0, addLabel(5, QStringLiteral("Header Font Size")),
            addCombo(1, QStringLiteral("Select the font size of the Top header section text")));
    addPair(grid, 1, 2, addLabel(6, QStringLiteral("Header Font Name")),
            addCombo(2, QStringLiteral("Select the font type for the top header section")));
    Text5 = addLineEdit(QStringLiteral("Text5"), 50,
                        QStringLiteral("This is the section under the header text"));
    addPair(grid, 2, 0, addLabel(7, QStringLiteral("Slide Sub Header Text")), Text5);
    grid->addWidget(Text5, 2, 1, 1, 3);
    addPair(grid, 3, 0, addLabel(9, QStringLiteral("Sub Header Font Size")),
            addCombo(3, QStringLiteral("Select the font size of the Top sub header section text")));
    addPair(grid, 3, 2, addLabel(10, QStringLiteral("Sub Header Font Name")),
            addCombo(4, QStringLiteral("Select the font type for the top sub header section")));
    grid->setColumnStretch(1, 1);
    // The font-name column takes twice the spare width of the text column.
    grid->setColumnStretch(3, 2);
    // The empty row below the fields takes the spare height, keeping the fields at the top.
    grid->setRowStretch(4, 1);
    return Frame2;
}

QWidget* SlideEditorControls::buildSections()
{
    Frame1 = add(QStringLiteral("Frame1"), new QGroupBox(QStringLiteral("Slide Menu Sections")));
    auto* layout = new QVBoxLayout(Frame1);
    SSTab1 = add(QStringLiteral("SSTab1"), new QTabWidget);
    SSTab1->tabBar()->setAccessibleName(QStringLiteral("Menu Sections"));
    // Seven tabs, one per section, numbered from 1 as SlideEditorNames::section counts them.
    for (int section = 1; section <= 7; ++section)
        SSTab1->addTab(buildSectionTab(section), QStringLiteral("Menu Section %1").arg(section));
    layout->addWidget(SSTab1);
    return Frame1;
}

QWidget* SlideEditorControls::buildSectionTab(int section)
{
    const SlideEditorNames::Section names = SlideEditorNames::section(section);
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    const auto label = [&](int index, const char* what) {
        auto* l =
            add(names.labels.at(index),
                new QLabel(QStringLiteral("Section %1 %2").arg(section).arg(QLatin1String(what))));
        return l;
    };
    // Combo names are "Combo" and a number; mid(5) skips those five letters, so "Combo12" gives 12
    // and addCombo builds the same name again from it.
    const auto comboNumber = [](const QString& name) { return name.mid(5).toInt(); };

    addPair(grid, 0, 0, label(0, "Header Text"),
            addLineEdit(names.headerText, 50,
                        QStringLiteral("enter the text for the menu %1 header").arg(section)));
    // Placed again to span columns 1 to 3.
    grid->addWidget(control(names.headerText), 0, 1, 1, 3);
    addPair(
        grid, 1, 0, label(1, "Header Font Size"),
        addCombo(comboNumber(names.headerSize),
                 QStringLiteral("Select the font size of the menu %1 header text").arg(section)));
    addPair(
        grid, 1, 2, label(2, "Header Font Name"),
        addCombo(comboNumber(names.headerName),
                 QStringLiteral("Select the font type for the menu %1 header text").arg(section)));

    // Sections 1 and 2 take long free texts; the others a few lines.
    auto* body = add(names.bodyText, new LimitedTextEdit(section <= 2 ? 2000 : 255));
    body->setToolTip(QLatin1String(bodyTip));
    // The long bodies of sections 1 and 2 always show their scroll bar.
    body->setVerticalScrollBarPolicy(section <= 2 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    body->setMinimumHeight(90);
    addPair(grid, 2, 0, label(3, "Body Text"), body);
    // Placed again to span columns 1 to 3.
    grid->addWidget(body, 2, 1, 1, 3);
    addPair(grid, 3, 0, label(4, "Body Font Size"),
            addCombo(comboNumber(names.bodySize),
                     QStringLiteral("Select the font size of the menu %1 body text").arg(section)));
    addPair(
        grid, 3, 2, label(5, "Body Font Name"),
        addCombo(comboNumber(names.bodyName),
                 QStringLiteral("Select the font type for the menu %1 body text").arg(section)));
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 2);
    // The body row takes the spare height.
    grid->setRowStretch(2, 1);

    // Only the last tab gets the date/time and temperature checks.
    if (section == 7) {
        Check2 = add(QStringLiteral("Check2"),
                     new QCheckBox(QStringLiteral("Display Date/Time on Bottom")));
        Check2->setToolTip(QStringLiteral("Display Date/Time on Bottom"));
        Check3 = add(QStringLiteral("Check3"),
                     new QCheckBox(QStringLiteral("Display Temp - Requires Internet")));
        Check3->setToolTip(QStringLiteral("Display Current Temperature"));
        auto* footer = new QHBoxLayout;
        footer->addWidget(Check2);
        footer->addWidget(Check3);
        footer->addStretch();
        grid->addLayout(footer, 4, 0, 1, 4);
    }
    return page;
}

QWidget* SlideEditorControls::buildButtons()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The arrow icons come from the parent's style.
    QStyle* style = m_parent->style();
    cmdMovePrevious = add(QStringLiteral("cmdMovePrevious"), new QPushButton);
    cmdMovePrevious->setIcon(style->standardIcon(QStyle::SP_ArrowBack));
    cmdMovePrevious->setToolTip(QStringLiteral("Click here to go back one record"));
    cmdMovePrevious->setAccessibleName(QStringLiteral("Previous Slide"));
    cmdMoveNext = add(QStringLiteral("cmdMoveNext"), new QPushButton);
    cmdMoveNext->setIcon(style->standardIcon(QStyle::SP_ArrowForward));
    cmdMoveNext->setToolTip(QStringLiteral("Click here to go forward one record"));
    cmdMoveNext->setAccessibleName(QStringLiteral("Next Slide"));
    for (QPushButton* button : {cmdMovePrevious, cmdMoveNext}) {
        button->setIconSize(QSize(24, 24));
        button->setMinimumWidth(56);
    }
    Command1 = add(QStringLiteral("Command1"), new QPushButton(QStringLiteral("New Slide")));
    Command1->setToolTip(QStringLiteral("Create a New Slide record"));
    Command3 = add(QStringLiteral("Command3"), new QPushButton(QStringLiteral("Update")));
    Command3->setToolTip(QStringLiteral("Click here to save and update the current record"));
    Command2 = add(QStringLiteral("Command2"), new QPushButton(QStringLiteral("Delete")));
    Command2->setToolTip(QStringLiteral("Click to Delete the current record"));

    // Takes the focus after navigation and saves.
    Text27 = add(QStringLiteral("Text27"), new FocusParking);

    layout->addWidget(cmdMovePrevious);
    layout->addWidget(cmdMoveNext);
    layout->addWidget(Text27);
    layout->addStretch();
    // New Slide, Update and Delete, in that order, after the stretch at the right.
    for (QPushButton* button : {Command1, Command3, Command2}) {
        button->setMinimumWidth(110);
        layout->addWidget(button);
    }
    return row;
}
