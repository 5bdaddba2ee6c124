/*
 * Drives the slide manager window end to end through its own widgets, on a fresh database for
 * every test, and checks what it shows, what it stores and which messages it raises. init builds a
 * TestInstall, a ScriptedPrompts and a fixed clock; each test seeds rows with addSlide and then
 * calls open, which loads the window, attaches the admin menu bar and waits until the window is
 * active so that focus-out checks fire as they would for a user. Answers, colours and file choices
 * are queued on the prompts before the action that asks for them, and every message is recorded
 * for later comparison. columnsAndControls ties each stored column to its control name, so loops
 * can fill, read and compare every field at once. cleanup destroys the window before the install
 * and prompts it was built on.
 */
#include "AdminMenuBar.h"
#include "BoardHeartbeats.h"
#include "BoardQueries.h"
#include "BoardSchema.h"
#include "Clock.h"
#include "LimitedTextEdit.h"
#include "LogCapture.h"
#include "PageServer.h"
#include "ScriptedPrompts.h"
#include "SlideManagerWindow.h"
#include "SlidePngExporter.h"
#include "SlidePreview.h"
#include "TestInstall.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFontDatabase>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>
#include <memory>

// Lets Prompts::Answer be a QTest data column, so leavingAChangedSlideAsksFirst can fetch it with
// QFETCH.
Q_DECLARE_METATYPE(Prompts::Answer)

namespace
{
using Fields = QHash<QString, QVariant>;

// The day the fixed test clock reports. A new slide's date picker, and a picker that no stored
// slide has set, show this day.
const QDate today(2026, 3, 4);

// Which control shows which slide field, section by section as the editor lays them out.
QList<QPair<QString, QString>> columnsAndControls()
{
    // Slide-wide fields first. Keys are BoardSlides column names; values are the control names
    // that text, setText and control accept.
    QList<QPair<QString, QString>> map{
        {"SlideName", "Text1"},
        {"SlideSpeed", "Text2"},
        {"SlideFontColor", "Text4"},
        {"SlideBackGroundImage", "Combo35"},
        {"CompanyNameHeaderText", "Text3"},
        {"CompanyNameHeaderFontSize", "Combo1"},
        {"CompanyNameHeaderFontName", "Combo2"},
        {"SlideSubHeaderText", "Text5"},
        {"SlideSubHeaderTextFontSize", "Combo3"},
        {"SlideSubHeaderFontName", "Combo4"},
        {"SlideLineVisible", "Combo33"},
        {"SlideLineThickness", "Combo34"},
        {"SlideType", "Combo36"},
    };
    // The six column suffixes every menu section has, in the same order as each row of the
    // sections table below.
    const char* const fieldNames[] = {"HeaderText", "HeaderFontSize", "HeaderFontName",
                                      "BodyText",   "BodyFontSize",   "BodyFontName"};
    // One row per section, with its controls in fieldNames order. The last two rows do not follow
    // the numbering of the first five, so the table cannot be computed from the section number.
    // For example, section 3's BodyText is Text18.
    const QStringList sections[] = {
        {"Text7", "Combo5", "Combo6", "Text10", "Combo8", "Combo7"},
        {"Text12", "Combo10", "Combo9", "Text14", "Combo12", "Combo11"},
        {"Text16", "Combo14", "Combo13", "Text18", "Combo16", "Combo15"},
        {"Text20", "Combo18", "Combo17", "Text22", "Combo20", "Combo19"},
        {"Text24", "Combo22", "Combo21", "Text26", "Combo24", "Combo23"},
        {"Text9", "Combo27", "Combo28", "Text8", "Combo25", "Combo26"},
        {"Text13", "Combo31", "Combo32", "Text11", "Combo29", "Combo30"},
    };
    // Builds 7 × 6 = 42 pairs, for 55 entries in all. For example, s = 2 and p = 3 give
    // "Section3BodyText" paired with "Text18".
    for (int s = 0; s < 7; ++s)
        for (int p = 0; p < 6; ++p)
            map << qMakePair(QStringLiteral("Section%1%2").arg(s + 1).arg(fieldNames[p]),
                             sections[s].at(p));
    return map;
}

// The sixteen boxes that offer font sizes: the two slide-wide headers plus the header and body of
// each of the seven sections. Tests strip the "Combo" prefix with mid(5) to reach combo(n).
const QStringList fontSizeBoxes{"Combo1",  "Combo3",  "Combo5",  "Combo8",  "Combo10", "Combo12",
                                "Combo14", "Combo16", "Combo18", "Combo20", "Combo22", "Combo24",
                                "Combo25", "Combo27", "Combo29", "Combo31"};
// The sixteen font family boxes, matching fontSizeBoxes one for one in count. They are read
// through combo(n) in the same way.
const QStringList fontNameBoxes{"Combo2",  "Combo4",  "Combo6",  "Combo7",  "Combo9",  "Combo11",
                                "Combo13", "Combo15", "Combo17", "Combo19", "Combo21", "Combo23",
                                "Combo26", "Combo28", "Combo30", "Combo32"};

// Returns every entry's text in list order, including an empty first entry if there is one. A box
// with no entries gives an empty list.
QStringList itemsOf(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}
} // namespace

// The slide manager on a real database, shown and active so that focus moves as it would for
// a user; message boxes and the colour dialog are answered by script.
class TestSlideManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstall> install;
    // Records every message shown and answers from queues that tests fill beforehand. The window
    // keeps a reference to it, so it must outlive the window.
    std::unique_ptr<ScriptedPrompts> prompts;
    // Rebuilt by open for each test; reset first in cleanup.
    std::unique_ptr<SlideManagerWindow> window;
    // Set only after a successful load, so tests that call load directly must not use it.
    AdminMenuBar* menus = nullptr; // the window's
    // Both window and exporter read the time from here, so dates and the preview do not depend on
    // the real time.
    Clock clock;
    // Exit codes that the window or the menu bar passed to their end callback. An empty list means
    // nothing asked the program to end.
    QList<int> endedWith;

    // Valid only once a window exists, so every caller must have called open (or built the window)
    // first.
    SlideEditorControls& c() { return window->controls(); }
    // The text as the control presents it, for any control name used in columnsAndControls.
    QString shown(const QString& control) { return c().text(control); }

    // One title per recorded message, in the order the messages were shown.
    QStringList messageTitles() const
    {
        QStringList titles;
        for (const ScriptedPrompts::Message& m : prompts->messages)
            titles << m.title;
        return titles;
    }

    // One text per recorded message, in the order the messages were shown.
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const ScriptedPrompts::Message& m : prompts->messages)
            texts << m.text;
        return texts;
    }

    // Returns false when load fails; in that case no menu bar is attached and the window is never
    // shown. The wait for an active window matters because checks such as the slide speed range
    // and trimming run when focus leaves a control, and focus only moves inside an active window.
    bool open()
    {
        window = std::make_unique<SlideManagerWindow>(install->folder(), *prompts, clock,
                                                      [this](int code) { endedWith << code; });
        if (!window->load())
            return false;
        menus = new AdminMenuBar(*window, *prompts, [this](int code) { endedWith << code; });
        window->show();
        QApplication::setActiveWindow(window.get());
        return QTest::qWaitForWindowActive(window.get());
    }

    // Puts the focus on a control as the user would, opening its tab first.
    bool focusOn(QWidget* control)
    {
        // A control on a hidden tab page cannot take focus, so the page that holds it is made
        // current first. A control outside the tabs leaves the current tab as it is.
        for (int tab = 0; tab < c().SSTab1->count(); ++tab)
            if (c().SSTab1->widget(tab)->isAncestorOf(control))
                c().SSTab1->setCurrentIndex(tab);
        // The Tab reason makes the editable combo boxes select their whole text, just as a user's
        // Tab would.
        control->setFocus(Qt::TabFocusReason);
        return hasFocus(control);
    }

    static bool hasFocus(QWidget* control)
    {
        // A combo box passes focus on to its inner line edit, so a focused child, or a widget
        // whose proxy is the control, counts as the control having focus.
        QWidget* focus = QApplication::focusWidget();
        return focus &&
               (focus == control || control->isAncestorOf(focus) || focus->focusProxy() == control);
    }

    // Moves the focus from the control that has it to another one, as Tab would.
    static void moveFocusTo(QWidget* next) { next->setFocus(Qt::TabFocusReason); }

    // A real mouse press and release, so the button runs through the same event path as a user's
    // click.
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Picks a name from the board picker's list as the mouse would.
    void pickBoard(const QString& name)
    {
        // Opens the popup and clicks the row's centre, so the picker's activation handling runs
        // rather than a plain change of index. A QVERIFY failure here returns only from this
        // helper.
        QComboBox* picker = c().cboBoardPicker;
        picker->showPopup();
        QAbstractItemView* list = picker->view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        const QRect item = list->visualRect(picker->model()->index(picker->findText(name), 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    }

    // The column name is spliced into the query text and only the id is bound. A missing row gives
    // an invalid QVariant, whose toString is empty.
    QVariant stored(qint64 id, const QString& column)
    {
        QSqlQuery row = install->db().run(
            QStringLiteral("SELECT %1 FROM BoardSlides WHERE ID = ?").arg(column), {id});
        return row.next() ? row.value(0) : QVariant();
    }

    // Every stored slide name, in ID order. Tests use it to see whether a save or a delete
    // actually reached the table.
    QStringList storedNames()
    {
        QSqlQuery rows = install->db().run("SELECT SlideName FROM BoardSlides ORDER BY ID");
        QStringList names;
        while (rows.next())
            names << rows.value(0).toString();
        return names;
    }

    // Everything "Update" needs for a new slide, entered as the user would.
    void fillNewSlide(const QString& name)
    {
        c().Text1->setText(name);
        c().Text2->setText("8");
        c().Text3->setText("Garden Kitchen");
        prompts->colors.enqueue(QColor(10, 20, 30));
        click(c().Command6);
        c().Text5->setText("Fresh every day");
        c().Combo35->setCurrentIndex(c().Combo35->findText("Green.jpg"));
        c().combo(1)->setCurrentIndex(c().combo(1)->findText("24"));
        c().combo(2)->setEditText("DejaVu Sans");
        c().combo(3)->setCurrentIndex(c().combo(3)->findText("12"));
        c().combo(4)->setEditText("DejaVu Sans");
        c().Combo33->setEditText("True");
        c().Combo34->setEditText("3");
        c().Combo36->setEditText("Single");
    }

    // The controls of the editor that show something, as "control: text".
    QStringList filledControls()
    {
        // Lists only the controls that are not blank, so an empty result means the whole editor is
        // blank. The joined list doubles as the failure message.
        QStringList filled;
        for (const auto& [column, control] : columnsAndControls())
            if (!shown(control).isEmpty())
                filled << control + ": " + shown(control);
        return filled;
    }

private slots:
    // A new database and a new prompt script for every test. The clock is fixed at 9:30 on the
    // test day, so date defaults are predictable.
    void init()
    {
        install = std::make_unique<TestInstall>();
        prompts = std::make_unique<ScriptedPrompts>();
        clock.setFixed(QDateTime(today, QTime(9, 30)));
        endedWith.clear();
    }

    // The window holds references to the prompts and reads the install's database, so it goes
    // first.
    void cleanup()
    {
        window.reset();
        install.reset();
        prompts.reset();
    }

    // --- Start-up ------------------------------------------------------------------------

    void startUpShowsTheSlidesInNameOrder()
    {
        // Two "Bravo" rows with different speeds, so their order after sorting can be told apart.
        // The lower-case names show that sorting ignores case.
        install->addSlide("delta");
        install->addSlide("Bravo", {{"SlideSpeed", "7"}});
        install->addSlide("alpha");
        install->addSlide("Bravo", {{"SlideSpeed", "9"}});
        QVERIFY(open());
        QVERIFY(window->formLoaded());
        QVERIFY(prompts->messages.isEmpty());
        QCOMPARE(c().SSTab1->currentIndex(), 0);

        // Pairs each name with its speed. The slides without a given speed show addSlide's
        // default, which is 5.
        QStringList seen{shown("Text1") + shown("Text2")};
        for (int step = 0; step < 3; ++step) {
            click(c().cmdMoveNext);
            seen << shown("Text1") + shown("Text2");
        }
        // Letter case does not count; equal names keep the order they were stored in.
        QCOMPARE(seen, QStringList({"alpha5", "Bravo7", "Bravo9", "delta5"}));
    }

    void aSlideListThatCannotBeReadSavesNothingAndSaysSo()
    {
        // Renaming the column makes the slide list query fail. The test expects load to still
        // succeed, with the editor usable but empty.
        install->db().run("ALTER TABLE BoardSlides RENAME COLUMN SlideName TO Name");
        QVERIFY(open());
        click(c().Command1);
        fillNewSlide("Nowhere to go");
        // Start-up stopped before the lists were filled: the values are set as text.
        c().Combo35->setEditText("Green.jpg");
        c().combo(1)->setEditText("24");
        c().combo(3)->setEditText("12");
        // The save fails in the database, so the error title is shown and the typed name stays in
        // the editor.
        click(c().Command3);
        QCOMPARE(prompts->messages.last().title, QString("Slide Not Saved"));
        QCOMPARE(c().Text1->text(), QString("Nowhere to go"));
    }

    void storedTextsLongerThanTheLimitsAreShownAndSavedWhole()
    {
        // Another tool may have written more than the editor lets anyone type.
        const QString name(60, 'n');
        // 200 + 2 + 150 = 352 characters, well past the 255 that section 3's body box accepts when
        // typed into (see bodyBoxesKeepTheirMaximumLength).
        const QString body = QString(200, 'b') + "\r\n" + QString(150, 'c');
        install->addSlide(name, {{"Section3HeaderText", "Three"},
                                 {"Section3HeaderFontSize", "20"},
                                 {"Section3HeaderFontName", "DejaVu Sans"},
                                 {"Section3BodyText", body},
                                 {"Section3BodyFontSize", "12"},
                                 {"Section3BodyFontName", "DejaVu Sans"}});
        QVERIFY(open());
        QCOMPARE(c().Text1->text(), name);
        QCOMPARE(c().text("Text18"), body);
        // An unchanged save must write both long texts back whole, not cut to the box limits.
        click(c().Command3);
        QCOMPARE(prompts->messages.last().title, QString("Update Complete"));
        QSqlQuery stored = install->db().run("SELECT SlideName, Section3BodyText FROM BoardSlides");
        QVERIFY(stored.next());
        QCOMPARE(stored.value(0).toString(), name);
        QCOMPARE(stored.value(1).toString(), body);
    }

    void everyFieldIsShownInItsControl()
    {
        // Every column gets its own name as its value, so a mismatch shows exactly which control
        // read which field. The overrides below replace values that must be numbers, a known type
        // or flags.
        Fields fields;
        for (const auto& [column, control] : columnsAndControls())
            fields.insert(column, column);
        fields["SlideSpeed"] = "17";
        fields["SlideType"] = "Split Double";
        fields["Section1BodyText"] = "Soup\r\nBread";
        // -1 is the stored form of a set flag and 0 of a cleared one, as the checkbox assertions
        // below expect.
        fields["SlideHasDateOnlyDate"] = -1;
        fields["SlideDisplayOnlyDate"] = "2026-12-24";
        fields["ShowDateTime"] = -1;
        fields["ShowCurrentTemp"] = 0;
        install->addSlide("SlideName", fields);
        QVERIFY(open());

        // Every mapped control must show its column's value exactly.
        for (const auto& [column, control] : columnsAndControls())
            QCOMPARE(shown(control), fields.value(column).toString());
        // A stored line break is a real line in the box.
        QCOMPARE(c().Text10->toPlainText(), QString("Soup\nBread"));
        QVERIFY(c().Check1->isChecked());
        QCOMPARE(c().DTPicker1->date(), QDate(2026, 12, 24));
        QVERIFY(c().DTPicker1->isEnabled());
        QVERIFY(c().Check2->isChecked());
        QVERIFY(!c().Check3->isChecked());
    }

    void theDatePickerKeepsItsDateForSlidesWithoutOne()
    {
        // A has no date, B has a date with the option set, and C has a date without the option.
        install->addSlide("A");
        install->addSlide("B",
                          {{"SlideHasDateOnlyDate", -1}, {"SlideDisplayOnlyDate", "2026-07-01"}});
        install->addSlide("C", {{"SlideDisplayOnlyDate", "2030-01-01"}});
        QVERIFY(open());
        QVERIFY(!c().Check1->isChecked());
        // Before any slide sets a date, the picker shows the clock's day and stays disabled.
        QCOMPARE(c().DTPicker1->date(), today);
        QVERIFY(!c().DTPicker1->isEnabled());

        click(c().cmdMoveNext);
        QVERIFY(c().Check1->isChecked());
        QCOMPARE(c().DTPicker1->date(), QDate(2026, 7, 1));
        QVERIFY(c().DTPicker1->isEnabled());

        // A date stored without the option is not shown: the picker keeps the last one.
        click(c().cmdMoveNext);
        QVERIFY(!c().Check1->isChecked());
        QCOMPARE(c().DTPicker1->date(), QDate(2026, 7, 1));
        QVERIFY(!c().DTPicker1->isEnabled());
    }

    void anEmptyTableStartsWithAnEmptyEditor()
    {
        // No slides at all: loading gives no message and no request to end the program.
        QVERIFY(open());
        QVERIFY(window->formLoaded());
        QVERIFY(prompts->messages.isEmpty());
        QVERIFY(endedWith.isEmpty());
        QVERIFY2(filledControls().isEmpty(), qPrintable(filledControls().join(", ")));
        QVERIFY(!c().Check1->isChecked() && !c().Check2->isChecked() && !c().Check3->isChecked());
        // No type, so the layout is the one the window was built with.
        QCOMPARE(c().SSTab1->tabText(6), QString("Menu Section 7"));
        QVERIFY(c().SSTab1->isTabEnabled(3));
        QVERIFY(!c().Check2->isHidden());
    }

    void aDatabaseWithAnotherPasswordEndsTheProgram()
    {
        install->addSlide("A");
        // Stores the check value of another password, so loading with the install's own password
        // fails the comparison.
        install->db().run("UPDATE DatabasePassword SET PasswordCheck = ?",
                          {BoardSchema::passwordCheck("SOMETHING1")});
        // Built directly instead of through open, because load is expected to fail and no menu bar
        // or focus is needed.
        window = std::make_unique<SlideManagerWindow>(install->folder(), *prompts, clock,
                                                      [this](int code) { endedWith << code; });
        QVERIFY(!window->load());
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].text,
                 QString("You entered an incorrect password. This application will now close."));
        QCOMPARE(prompts->messages[0].title, QString("Wrong Password"));
        QCOMPARE(prompts->messages[0].icon, Prompts::Icon::Critical);
        // The end callback ran exactly once, and nothing was loaded into the editor.
        QCOMPARE(endedWith.size(), 1);
        QVERIFY(shown("Text1").isEmpty());
    }

    // --- Choice lists --------------------------------------------------------------------

    void theChoiceListsOfferTheirFixedValues()
    {
        install->addSlide("A");
        QVERIFY(open());
        // One empty entry followed by 10 to 70 inclusive, which makes 1 + 61 = 62 entries.
        QStringList sizes{""};
        for (int size = 10; size <= 70; ++size)
            sizes << QString::number(size);
        QCOMPARE(sizes.size(), 62);
        for (const QString& name : fontSizeBoxes)
            QCOMPARE(itemsOf(c().combo(name.mid(5).toInt())), sizes);

        // The family list must be sorted without regard to case, free of duplicates, made only of
        // installed families, and shared by every family box.
        const QStringList fonts = itemsOf(c().combo(2));
        QVERIFY(!fonts.isEmpty());
        QStringList sorted = fonts;
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        QCOMPARE(fonts, sorted);
        QCOMPARE(QSet<QString>(fonts.begin(), fonts.end()).size(), fonts.size());
        const QStringList installed = QFontDatabase::families();
        for (const QString& family : fonts)
            QVERIFY2(installed.contains(family), qPrintable(family));
        for (const QString& name : fontNameBoxes)
            QCOMPARE(itemsOf(c().combo(name.mid(5).toInt())), fonts);

        QCOMPARE(itemsOf(c().Combo33), QStringList({"True", "False"}));
        QCOMPARE(itemsOf(c().Combo34),
                 QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
        QCOMPARE(itemsOf(c().Combo36),
                 QStringList({"Single", "Split Double", "Split Double - Free Text"}));
    }

    void theBackgroundListHoldsTheJpgPictures()
    {
        const InstallFolder folder = install->folder();
        // The extension test ignores case, so X.JPG is listed. A ".jpeg" file and a directory
        // named like a picture are not. Red.jpg and Green.jpg come with the install.
        TestInstall::writePicture(folder.backgroundFile("X.JPG"), Qt::gray);
        TestInstall::writePicture(folder.backgroundFile("y.jpeg"), Qt::gray);
        QVERIFY(QDir(folder.backgroundsFolder()).mkdir("folder.jpg"));
        install->addSlide("A");
        QVERIFY(open());
        QStringList listed = itemsOf(c().Combo35);
        listed.sort();
        QCOMPARE(listed, QStringList({"Green.jpg", "Red.jpg", "X.JPG"}));
        // Slide A shows Red.jpg, the background addSlide stores by default.
        QCOMPARE(shown("Combo35"), QString("Red.jpg"));

        // A picture added while the program runs appears after a reload, and the box is blank.
        TestInstall::writePicture(folder.backgroundFile("Blue.jpg"), Qt::blue);
        // Reloading rereads the folder and clears the selection. Update therefore reports a blank
        // background as its only message.
        menus->mnuReloadImageCombo->trigger();
        listed = itemsOf(c().Combo35);
        listed.sort();
        QCOMPARE(listed, QStringList({"Blue.jpg", "Green.jpg", "Red.jpg", "X.JPG"}));
        QVERIFY(shown("Combo35").isEmpty());
        click(c().Command3);
        QCOMPARE(messageTexts(), QStringList({"The Background Image field is blank."}));
    }

    void aStoredValueOutsideTheListIsStillShown()
    {
        // 8 is below the list's smallest size, and the family does not exist. Both must still be
        // shown as text.
        install->addSlide("A", {{"CompanyNameHeaderFontSize", "8"},
                                {"CompanyNameHeaderFontName", "No Such Family"}});
        QVERIFY(open());
        QCOMPARE(shown("Combo1"), QString("8"));
        QCOMPARE(c().combo(1)->findText("8"), -1);
        QCOMPARE(shown("Combo2"), QString("No Such Family"));
        // Showing a stored value that is not in the list does not add it to the list.
        QCOMPARE(c().combo(1)->count(), 62);
    }

    // --- Navigation ----------------------------------------------------------------------

    void previousFromTheFirstSlideSaysSo()
    {
        // At the first slide, Previous shows one Information message and then disables itself.
        install->addSlide("A");
        install->addSlide("B");
        QVERIFY(open());
        click(c().cmdMovePrevious);
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].text, QString("You are at the first record."));
        QCOMPARE(prompts->messages[0].title, QString("First Record"));
        QCOMPARE(prompts->messages[0].icon, Prompts::Icon::Information);
        QVERIFY(!c().cmdMovePrevious->isEnabled());
        QCOMPARE(shown("Text1"), QString("A"));

        click(c().cmdMoveNext);
        QCOMPARE(shown("Text1"), QString("B"));
        QVERIFY(c().cmdMovePrevious->isEnabled());
        // After a move the focus ends on Text27.
        QVERIFY(hasFocus(c().Text27));
        click(c().cmdMovePrevious);
        QCOMPARE(shown("Text1"), QString("A"));
        // Going back from the second slide to the first raises no message, so the count stays at
        // one.
        QCOMPARE(prompts->messages.size(), 1);
    }

    void nextFromTheLastSlideStaysSilently()
    {
        install->addSlide("A");
        install->addSlide("B", {{"SlideSpeed", "6"}});
        QVERIFY(open());
        click(c().cmdMoveNext);
        // Changing the text marks the slide as changed. Next at the last slide therefore asks, and
        // the queued No lets it reload the stored slide.
        c().Text2->setText("40"); // discarded: moving on shows the stored slide again
        prompts->answers.enqueue(Prompts::Answer::No);
        click(c().cmdMoveNext);
        QCOMPARE(shown("Text1"), QString("B"));
        QCOMPARE(shown("Text2"), QString("6"));
        QCOMPARE(messageTitles(), QStringList({"Unsaved Changes"}));
        // Next is never disabled at the last slide; only Previous disables itself at the first.
        QVERIFY(c().cmdMoveNext->isEnabled());
        click(c().cmdMovePrevious);
        QCOMPARE(shown("Text1"), QString("A"));
    }

    void aSingleSlideIsBothFirstAndLast()
    {
        // With one slide, Next reloads it silently, while Previous reports the first record.
        install->addSlide("Only");
        QVERIFY(open());
        click(c().cmdMoveNext);
        QCOMPARE(shown("Text1"), QString("Only"));
        QVERIFY(prompts->messages.isEmpty());
        QVERIFY(c().cmdMoveNext->isEnabled());
        click(c().cmdMovePrevious);
        QCOMPARE(messageTexts(), QStringList({"You are at the first record."}));
        QVERIFY(!c().cmdMovePrevious->isEnabled());
        QCOMPARE(shown("Text1"), QString("Only"));
    }

    void navigatingAnEmptyTableDoesNothing()
    {
        // With no rows, neither move does anything or says anything, and Next ends up disabled.
        QVERIFY(open());
        click(c().cmdMoveNext);
        click(c().cmdMovePrevious);
        click(c().cmdMoveNext);
        QVERIFY(prompts->messages.isEmpty());
        QVERIFY(shown("Text1").isEmpty());
        QVERIFY(!c().cmdMoveNext->isEnabled());
    }

    void anEmptyTableTakesNoSaveOrDelete()
    {
        QVERIFY(open());
        // Next on an empty table disables itself. That shows how the buttons stand before the
        // typed values are saved.
        click(c().cmdMoveNext);
        QVERIFY(!c().cmdMoveNext->isEnabled());
        fillNewSlide("Typed without a slide");
        // With no current slide, Update writes nothing and shows nothing. Afterwards the moves and
        // Delete are enabled again.
        click(c().Command3);
        QVERIFY(prompts->messages.isEmpty());
        QVERIFY(storedNames().isEmpty());
        QVERIFY(c().cmdMoveNext->isEnabled() && c().cmdMovePrevious->isEnabled());
        QVERIFY(c().Command2->isEnabled());

        // Delete still asks, but a Yes removes nothing and shows no confirmation, so the question
        // is the only message.
        prompts->answers.enqueue(Prompts::Answer::Yes);
        click(c().Command2);
        QCOMPARE(messageTexts(),
                 QStringList({"Are you sure you want to delete this Slide record?"}));

        // "New Slide" and "Cancel" leave nothing behind, as there is no slide to go back to.
        click(c().Command1);
        c().Text1->setText("Draft");
        // The draft counts as a change, so Cancel asks. That question is the second and last
        // message.
        prompts->answers.enqueue(Prompts::Answer::No);
        click(c().Command1);
        QCOMPARE(c().Command1->text(), QString("New Slide"));
        QVERIFY2(filledControls().isEmpty(), qPrintable(filledControls().join(", ")));
        QCOMPARE(prompts->messages.size(), 2);
    }

    // --- Slide types ---------------------------------------------------------------------

    void theSlideTypeLaysOutTheEditor_data()
    {
        // Each row lays the editor out for one type. The middle tabs, the section 7 body controls
        // and the footer options are shown only for some types. previousType is the type of the
        // second slide, which is picked over to reach the row's type.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("previousType");
        QTest::addColumn<QStringList>("captions"); // tabs 0, 1 and 6
        QTest::addColumn<bool>("middleTabs");
        QTest::addColumn<QStringList>("labels"); // Label11, Label18, Label49
        QTest::addColumn<bool>("sevenBody");
        QTest::addColumn<bool>("footerChecks");
        QTest::newRow("a single slide has seven menu sections")
            << "Single"
            << "Split Double - Free Text"
            << QStringList{"Menu Section 1", "Menu Section 2", "Menu Section 7"} << true
            << QStringList{"Section 1 Header Text", "Section 1 Body Text", "Section 7 Header Text"}
            << true << false;
        QTest::newRow("a split double slide has six sections and a footer")
            << "Split Double"
            << "Split Double - Free Text"
            << QStringList{"Menu Section 1", "Menu Section 2", "Slide Footer"} << true
            << QStringList{"Section 1 Header Text", "Section 1 Body Text", "Footer Text"} << false
            << true;
        QTest::newRow("a free text slide has two columns and a footer")
            << "Split Double - Free Text"
            << "Single" << QStringList{"Left Column", "Right Column", "Slide Footer"} << false
            << QStringList{"Left Column Header Text", "Left Column Free Text", "Footer Text"}
            << false << true;
    }

    void theSlideTypeLaysOutTheEditor()
    {
        QFETCH(QString, type);
        QFETCH(QString, previousType);
        QFETCH(QStringList, captions);
        QFETCH(bool, middleTabs);
        QFETCH(QStringList, labels);
        QFETCH(bool, sevenBody);
        QFETCH(bool, footerChecks);

        // A is shown first with the row's type. B has the other type, so picking the row's type on
        // B changes the layout through the list.
        install->addSlide("A stored type", {{"SlideType", type}});
        install->addSlide("B picked type", {{"SlideType", previousType}});
        QVERIFY(open());
        // A failing QCOMPARE returns only from this lambda, so the caller checks currentTestFailed
        // before going on.
        const auto expectLayout = [&] {
            QCOMPARE(c().SSTab1->tabText(0), captions[0]);
            QCOMPARE(c().SSTab1->tabText(1), captions[1]);
            QCOMPARE(c().SSTab1->tabText(6), captions[2]);
            for (int tab = 2; tab <= 5; ++tab) {
                QCOMPARE(c().SSTab1->isTabEnabled(tab), middleTabs);
                QCOMPARE(c().SSTab1->tabText(tab), QString("Menu Section %1").arg(tab + 1));
            }
            QCOMPARE(c().label(11)->text(), labels[0]);
            QCOMPARE(c().label(18)->text(), labels[1]);
            QCOMPARE(c().label(49)->text(), labels[2]);
            // isVisible is true only on the current tab page, so tab 6 is made current before the
            // section 7 controls are checked.
            c().SSTab1->setCurrentIndex(6);
            QCOMPARE(c().control("Text11")->isVisible(), sevenBody);
            QCOMPARE(c().combo(29)->isVisible(), sevenBody);
            QCOMPARE(c().label(37)->isVisible(), sevenBody);
            QCOMPARE(c().Check2->isVisible(), footerChecks);
            QCOMPARE(c().Check3->isVisible(), footerChecks);
        };
        // A stored slide of the type ...
        expectLayout();
        if (QTest::currentTestFailed())
            return;
        // ... and the type picked from the list for a slide of another type.
        click(c().cmdMoveNext);
        QCOMPARE(shown("Combo36"), previousType);
        c().Combo36->setCurrentIndex(c().Combo36->findText(type));
        expectLayout();
    }

    void theFooterOptionsAreShownOnlyForSplitSlides_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("checked");
        QTest::newRow("a split double slide shows its options") << "Split Double" << true;
        QTest::newRow("a free text slide shows its options") << "Split Double - Free Text" << true;
        QTest::newRow("a single slide never shows them ticked") << "Single" << false;
    }

    // A comes first so that B, which has both footer flags stored as -1, is reached by moving,
    // which is the load path under test.
    void theFooterOptionsAreShownOnlyForSplitSlides()
    {
        QFETCH(QString, type);
        QFETCH(bool, checked);
        install->addSlide("A", {{"SlideType", "Split Double"}});
        install->addSlide("B",
                          {{"SlideType", type}, {"ShowDateTime", -1}, {"ShowCurrentTemp", -1}});
        QVERIFY(open());
        click(c().cmdMoveNext);
        QCOMPARE(shown("Text1"), QString("B"));
        // A Single slide shows both boxes unticked even though its stored flags are set.
        QCOMPARE(c().Check2->isChecked(), checked);
        QCOMPARE(c().Check3->isChecked(), checked);
    }

    // Picking Single clears both options. Going back to Split Double does not restore them, but
    // the boxes are shown again.
    void switchingToSingleUnticksTheFooterOptions()
    {
        install->addSlide(
            "A", {{"SlideType", "Split Double"}, {"ShowDateTime", -1}, {"ShowCurrentTemp", -1}});
        QVERIFY(open());
        QVERIFY(c().Check2->isChecked() && c().Check3->isChecked());
        c().Combo36->setCurrentIndex(c().Combo36->findText("Single"));
        QVERIFY(!c().Check2->isChecked() && !c().Check3->isChecked());
        c().Combo36->setCurrentIndex(c().Combo36->findText("Split Double"));
        QVERIFY(!c().Check2->isChecked() && !c().Check3->isChecked());
        QVERIFY(!c().Check2->isHidden());
    }

    // "Buffet" is not one of the three types. The editor keeps the free-text layout of slide A
    // shown before.
    void anUnknownTypeKeepsThePreviousLayout()
    {
        install->addSlide("A", {{"SlideType", "Split Double - Free Text"}});
        install->addSlide("B", {{"SlideType", "Buffet"}});
        QVERIFY(open());
        click(c().cmdMoveNext);
        QCOMPARE(shown("Combo36"), QString("Buffet"));
        QCOMPARE(c().SSTab1->tabText(0), QString("Left Column"));
        QVERIFY(!c().SSTab1->isTabEnabled(2));
        QCOMPARE(c().label(49)->text(), QString("Footer Text"));
    }

    // --- Entry rules ---------------------------------------------------------------------

    void comboBoxesRefuseTyping_data()
    {
        // Each row sends one key to the font size box, which holds "20" with the caret at the end
        // or all text selected. text is what the box must show afterwards. For example, a refused
        // letter erases the "0" and leaves "2", and Ctrl+V inserts the clipboard's "4" and gives
        // "204".
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("keyText"); // what the keyboard delivers with the key
        QTest::addColumn<bool>("selected");   // the whole text is selected beforehand
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        const int none = int(Qt::NoModifier);
        QTest::newRow("a letter is refused and erases the character before the caret")
            << int(Qt::Key_A) << none << "a" << false << "2" << true;
        QTest::newRow("a letter typed over a selection erases the selection")
            << int(Qt::Key_A) << none << "a" << true << "" << true;
        QTest::newRow("a digit is refused as well")
            << int(Qt::Key_5) << none << "5" << false << "2" << true;
        QTest::newRow("Backspace erases as usual")
            << int(Qt::Key_Backspace) << none << "\b" << false << "2" << false;
        QTest::newRow("a letter with Alt held is refused")
            << int(Qt::Key_A) << int(Qt::AltModifier) << "a" << false << "2" << true;
        QTest::newRow("a letter with Meta held is refused")
            << int(Qt::Key_A) << int(Qt::MetaModifier) << "a" << false << "2" << true;
        QTest::newRow("pasting with Ctrl+V is not refused")
            << int(Qt::Key_V) << int(Qt::ControlModifier) << "\x16" << false << "204" << false;
    }

    void comboBoxesRefuseTyping()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, keyText);
        QFETCH(bool, selected);
        QFETCH(QString, text);
        QFETCH(bool, refused);
        // The starting text "20" is what every row's expected text is derived from.
        install->addSlide("A", {{"CompanyNameHeaderFontSize", "20"}});
        QVERIFY(open());
        // Only the Ctrl+V row reads the clipboard; the other rows ignore it.
        QApplication::clipboard()->setText("4");
        QComboBox* box = c().combo(1);
        QVERIFY(focusOn(box));
        if (selected)
            box->lineEdit()->selectAll();
        else
            box->lineEdit()->end(false);
        // Sent to the focused widget, which is the box's inner line edit, since that is where
        // typed keys arrive.
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(key), keyText,
                            Qt::KeyboardModifiers(modifiers));
        QCOMPARE(shown("Combo1"), text);
        if (!refused) {
            QVERIFY(prompts->messages.isEmpty());
            return;
        }
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].text,
                 QString("You can't type here. You can only select from the list."));
        QCOMPARE(prompts->messages[0].title, QString("Error - Can't Type Here"));
        QCOMPARE(prompts->messages[0].icon, Prompts::Icon::Information);
    }

    void everyComboBoxRefusesTyping()
    {
        install->addSlide("A");
        QVERIFY(open());
        // Each refusal adds one message, so after n boxes exactly n messages exist. Each refused
        // "x" also erases the character before the caret, as the first data row shows.
        for (int n = 1; n <= 36; ++n) {
            QComboBox* box = c().combo(n);
            const QString before = box->currentText();
            QVERIFY2(focusOn(box), qPrintable(box->objectName()));
            // Moves the caret to the end so that only one character is erased.
            box->lineEdit()->end(false); // the focus arrived by Tab and selected everything
            QTest::keyClicks(QApplication::focusWidget(), "x");
            QVERIFY2(!box->currentText().contains('x'), qPrintable(box->objectName()));
            QCOMPARE(box->currentText(), before.left(before.size() - 1));
            QCOMPARE(prompts->messages.size(), n);
        }
    }

    // The speed must be a number from 2 to 60 inclusive. An empty box passes on leaving; a blank
    // speed is refused only at save time.
    void theSlideSpeedIsCheckedOnLeaving_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::newRow("1 is refused") << "1" << true;
        QTest::newRow("61 is refused") << "61" << true;
        QTest::newRow("letters are refused") << "ab" << true;
        QTest::newRow("2 passes") << "2" << false;
        QTest::newRow("60 passes") << "60" << false;
        QTest::newRow("an empty box passes") << "" << false;
    }

    void theSlideSpeedIsCheckedOnLeaving()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        install->addSlide("A");
        QVERIFY(open());
        // The old text is removed before typing, so the box holds exactly the typed text when the
        // focus leaves.
        QVERIFY(focusOn(c().Text2));
        c().Text2->selectAll();
        QTest::keyClick(c().Text2, Qt::Key_Delete);
        QTest::keyClicks(c().Text2, typed);
        // Leaving the box is what runs the check. A refusal keeps the text as typed and pulls the
        // focus back to Text2.
        moveFocusTo(c().Text3);
        QCOMPARE(shown("Text2"), typed);
        if (!refused) {
            QVERIFY(prompts->messages.isEmpty());
            QVERIFY(hasFocus(c().Text3));
            return;
        }
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].text,
                 QString("You can only enter a number between 2 and 60 into the Slide Speed "
                         "field."));
        QCOMPARE(prompts->messages[0].title, QString("Slide Speed - Input Error"));
        QVERIFY(hasFocus(c().Text2));
    }

    void textBoxesLoseSurroundingSpaces_data()
    {
        // The listed header and name boxes are trimmed when the focus leaves them; the section 3
        // and section 7 bodies are not.
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("trimmed");
        for (const char* name :
             {"Text1", "Text3", "Text5", "Text7", "Text9", "Text12", "Text16", "Text20", "Text24"})
            QTest::addRow("%s is trimmed", name) << name << true;
        QTest::newRow("the footer text is trimmed") << "Text13" << true;
        QTest::newRow("the body of section 3 is not trimmed") << "Text18" << false;
        QTest::newRow("the body of section 7 is not trimmed") << "Text11" << false;
    }

    void textBoxesLoseSurroundingSpaces()
    {
        QFETCH(QString, control);
        QFETCH(bool, trimmed);
        install->addSlide("A");
        QVERIFY(open());
        QWidget* box = c().control(control);
        QVERIFY(focusOn(box));
        // "  \tSoup  " becomes "\tSoup": the spaces on both ends go but the tab stays, so only
        // spaces are trimmed.
        c().setText(control, "  \tSoup  ");
        moveFocusTo(c().Text27);
        QCOMPARE(shown(control), trimmed ? QString("\tSoup") : QString("  \tSoup  "));
        QVERIFY(prompts->messages.isEmpty());
    }

    void aBodyLosesOneTrailingLineBreakOnLeaving_data()
    {
        // One Return typed at the end of "Body" is dropped on leaving, leaving "Body". With two
        // Returns, one remains, stored as "\r\n". Section 3 keeps its line break.
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("enters");
        QTest::addColumn<QString>("kept");
        QTest::newRow("one line break typed at the end goes") << "Text10" << 1 << "Body";
        QTest::newRow("of two line breaks one stays") << "Text10" << 2 << "Body\r\n";
        QTest::newRow("section 2 loses it as well") << "Text14" << 1 << "Body";
        QTest::newRow("section 3 keeps it") << "Text18" << 1 << "Body\r\n";
    }

    void aBodyLosesOneTrailingLineBreakOnLeaving()
    {
        QFETCH(QString, control);
        QFETCH(int, enters);
        QFETCH(QString, kept);
        install->addSlide("A");
        QVERIFY(open());
        auto* body = qobject_cast<LimitedTextEdit*>(c().control(control));
        QVERIFY(body);
        // Sets the text in its stored form, and storedText reads that form back, so line breaks
        // appear as "\r\n".
        body->setStoredText("Body");
        QVERIFY(focusOn(body));
        body->moveCursor(QTextCursor::End);
        for (int i = 0; i < enters; ++i)
            QTest::keyClick(body, Qt::Key_Return);
        moveFocusTo(c().Text27);
        QCOMPARE(body->storedText(), kept);
    }

    // Section 1's body holds 2000 stored characters and section 3's 255. A line break is stored as
    // two characters and counts as two.
    void bodyBoxesKeepTheirMaximumLength_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("withLineBreak");
        QTest::newRow("a long paste into section 1 is cut at 2000") << "Text10" << 2000 << false;
        QTest::newRow("a long paste into section 3 is cut at 255") << "Text18" << 255 << false;
        QTest::newRow("a line break counts two characters, as stored") << "Text18" << 255 << true;
    }

    void bodyBoxesKeepTheirMaximumLength()
    {
        QFETCH(QString, control);
        QFETCH(int, limit);
        QFETCH(bool, withLineBreak);
        install->addSlide("A");
        QVERIFY(open());
        auto* body = qobject_cast<LimitedTextEdit*>(c().control(control));
        QVERIFY(body && focusOn(body));
        if (withLineBreak) {
            // 253 x's plus a Return counted as 2 reach exactly 255, so the "yz" typed after it is
            // refused.
            QTest::keyClicks(body, QString(limit - 2, 'x'));
            QTest::keyClick(body, Qt::Key_Return);
            QTest::keyClicks(body, "yz");
        } else {
            // A paste of 40 characters over the limit must be cut to exactly the limit.
            body->insertPlainText(QString(limit + 40, 'x'));
        }
        QCOMPARE(body->storedText().size(), limit);
    }

    void tickingAFooterOptionEmptiesTheFooterText()
    {
        // The footer text is kept in section 7's header column, so Text13 shows "Open till late".
        install->addSlide("A", {{"SlideType", "Split Double"},
                                {"Section7HeaderText", "Open till late"},
                                {"Section7HeaderFontSize", "12"},
                                {"Section7HeaderFontName", "DejaVu Sans"}});
        QVERIFY(open());
        QCOMPARE(shown("Text13"), QString("Open till late"));
        QVERIFY(focusOn(c().Check3));
        // Ticking the Temp option empties the footer text at once. Because the fonts are set, the
        // tick stays after leaving and no message is shown.
        QTest::keyClick(c().Check3, Qt::Key_Space);
        QVERIFY(c().Check3->isChecked());
        QVERIFY(shown("Text13").isEmpty());
        moveFocusTo(c().Check2);
        QVERIFY(c().Check3->isChecked());
        QVERIFY(prompts->messages.isEmpty());
    }

    // Each row leaves one of the footer font columns blank, ticks one option and expects its
    // message, and expects the focus to move to the blank box.
    void aFooterOptionNeedsTheFooterFont_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("blankFont");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("Date/Time without a font size")
            << "Check2"
            << "Combo31"
            << "In order to display the Date/Time you must first select a Footer Font Size and "
               "Footer Font Name."
            << "Footer Font Size Is Blank";
        QTest::newRow("Date/Time without a font name")
            << "Check2"
            << "Combo32"
            << "In order to display the Temp you must first select a Footer Font Size and Footer "
               "Font Name."
            << "Footer Font Name Is Blank";
        QTest::newRow("Temp without a font size")
            << "Check3"
            << "Combo31"
            << "In order to display the Date/Time you must select a Footer Font Size and Footer "
               "Font Name."
            << "Footer Font Size Is Blank";
        QTest::newRow("Temp without a font name")
            << "Check3"
            << "Combo32"
            << "In order to display the Temp you must select a Footer Font Size and Footer Font "
               "Name."
            << "Footer Font Name Is Blank";
    }

    void aFooterOptionNeedsTheFooterFont()
    {
        QFETCH(QString, option);
        QFETCH(QString, blankFont);
        QFETCH(QString, message);
        QFETCH(QString, title);
        Fields fields{{"SlideType", "Split Double"},
                      {"Section7HeaderFontSize", "12"},
                      {"Section7HeaderFontName", "DejaVu Sans"}};
        // Blanks the font column that belongs to the row's blankFont box.
        fields[blankFont == "Combo31" ? "Section7HeaderFontSize" : "Section7HeaderFontName"] = "";
        install->addSlide("A", fields);
        QVERIFY(open());
        auto* box = qobject_cast<QCheckBox*>(c().control(option));
        QVERIFY(focusOn(box));
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(box->isChecked());
        moveFocusTo(c().Text27);
        // Leaving the ticked box without the font removes the tick, shows one message and puts the
        // focus on the blank font box.
        QVERIFY(!box->isChecked());
        QCOMPARE(messageTexts(), QStringList{message});
        QCOMPARE(prompts->messages[0].title, title);
        QVERIFY(hasFocus(c().control(blankFont)));
    }

    void leavingABlankFooterFontRemindsOfTheTickedOptions()
    {
        install->addSlide("A", {{"SlideType", "Split Double"}});
        QVERIFY(open());
        // Leaving the blank font box while neither option is ticked says nothing.
        QVERIFY(focusOn(c().Combo31));
        moveFocusTo(c().Combo32);
        QVERIFY(prompts->messages.isEmpty());

        // The ticks are set directly, so no focus-out of the checkboxes runs. The messages come
        // only from leaving the font box.
        c().Check2->setChecked(true);
        c().Check3->setChecked(true);
        moveFocusTo(c().Text27);
        const QString size =
            "In order to display the Date/Time you must select a Footer Font Size.";
        const QString name = "In order to display the Temp you must select a Footer Font Name.";
        // A single leave gives a size reminder and a name reminder, twice, in the order shown. The
        // ticks stay, and the focus still moves on.
        QCOMPARE(messageTexts(), QStringList({size, name, size, name}));
        QVERIFY(c().Check2->isChecked() && c().Check3->isChecked());
        QVERIFY(hasFocus(c().Text27));
    }

    // Each row ticks a set of options, types a footer text and leaves it. When both options are
    // ticked, only Date/Time is named in the message.
    void footerTextExcludesTheFooterOptions_data()
    {
        QTest::addColumn<bool>("dateTime");
        QTest::addColumn<bool>("temp");
        QTest::addColumn<QString>("message"); // empty: the text is kept
        QTest::newRow("with Date/Time the text goes")
            << true << false << "You can't display footer text and Date/Time at the same time.";
        QTest::newRow("with Temp the text goes")
            << false << true << "You can't display footer text and the Temp at the same time.";
        QTest::newRow("with both only Date/Time is named")
            << true << true << "You can't display footer text and Date/Time at the same time.";
        QTest::newRow("with neither the text stays") << false << false << "";
    }

    void footerTextExcludesTheFooterOptions()
    {
        QFETCH(bool, dateTime);
        QFETCH(bool, temp);
        QFETCH(QString, message);
        install->addSlide("A", {{"SlideType", "Split Double"},
                                {"ShowDateTime", dateTime ? -1 : 0},
                                {"ShowCurrentTemp", temp ? -1 : 0},
                                {"Section7HeaderFontSize", "12"},
                                {"Section7HeaderFontName", "DejaVu Sans"}});
        QVERIFY(open());
        QVERIFY(focusOn(c().Text13));
        // The trailing space shows that a kept footer text is also trimmed on leaving.
        QTest::keyClicks(c().Text13, "Happy hour ");
        moveFocusTo(c().Text27);
        if (message.isEmpty()) {
            QVERIFY(prompts->messages.isEmpty());
            QCOMPARE(shown("Text13"), QString("Happy hour"));
            return;
        }
        QCOMPARE(messageTexts(), QStringList{message});
        QCOMPARE(prompts->messages[0].title, QString("Error"));
        QCOMPARE(prompts->messages[0].icon, Prompts::Icon::Critical);
        // A refused text is erased while the ticked options stay as stored.
        QVERIFY(shown("Text13").isEmpty());
        QCOMPARE(c().Check2->isChecked(), dateTime);
        QCOMPARE(c().Check3->isChecked(), temp);
    }

    void theFooterTextOfADateTimeSlideSurvivesNavigation()
    {
        install->addSlide("A", {{"SlideType", "Split Double"}});
        // Loading a slide with Date/Time ticked must not clear its stored footer text, even though
        // ticking by hand does.
        install->addSlide("B", {{"SlideType", "Split Double"},
                                {"ShowDateTime", -1},
                                {"Section7HeaderText", "Stored footer"}});
        QVERIFY(open());
        click(c().cmdMoveNext);
        QVERIFY(c().Check2->isChecked());
        QCOMPARE(shown("Text13"), QString("Stored footer"));
    }

    void theColourIsPickedInTheColourDialog()
    {
        install->addSlide("A", {{"SlideFontColor", "255"}});
        QVERIFY(open());
        // A stored 255 shows as pure red, so the value packs red in its lowest byte.
        QCOMPARE(c().Text4->palette().color(QPalette::Base), QColor(255, 0, 0));

        prompts->colors.enqueue(QColor(10, 20, 30));
        click(c().Command6);
        // Packed as red + 256 × green + 65536 × blue: 10 + 5120 + 1966080 = 1971210.
        QCOMPARE(shown("Text4"), QString::number(10 + 256 * 20 + 65536 * 30));
        QCOMPARE(c().Text4->palette().color(QPalette::Base), QColor(10, 20, 30));

        // The colour queue is empty, so the dialog returns no colour and the text stays as it was.
        click(c().Command6); // cancelled: nothing changes
        QCOMPARE(shown("Text4"), QString("1971210"));
        // The dialog opens on the colour last picked in it, not on the slide's colour.
        QCOMPARE(prompts->colorRequests, QList<QColor>({QColor(Qt::black), QColor(10, 20, 30)}));
        QVERIFY(prompts->messages.isEmpty());

        // The picked colour counts as a change, so moving asks first. No drops the change and
        // reloads the single slide.
        prompts->answers.enqueue(Prompts::Answer::No);
        click(c().cmdMoveNext); // the same slide again, its stored colour
        QCOMPARE(shown("Text4"), QString("255"));
        // Even after the slide's colour is reloaded, the dialog still opens on the colour picked
        // last.
        click(c().Command6);
        QCOMPARE(prompts->colorRequests.last(), QColor(10, 20, 30));
    }

    void theDateOptionSwitchesThePicker()
    {
        install->addSlide("A");
        QVERIFY(open());
        QVERIFY(!c().DTPicker1->isEnabled());
        // A click near the left edge lands on the check indicator, so the toggle goes through the
        // mouse path.
        QTest::mouseClick(c().Check1, Qt::LeftButton, {}, QPoint(4, c().Check1->height() / 2));
        QVERIFY(c().Check1->isChecked());
        QVERIFY(c().DTPicker1->isEnabled());
        c().Check1->setChecked(false);
        // Unticking disables the picker but leaves its date unchanged.
        QVERIFY(!c().DTPicker1->isEnabled());
        QCOMPARE(c().DTPicker1->date(), today);
    }

    // --- Saving --------------------------------------------------------------------------

    void updateWritesEveryControlIntoItsField()
    {
        const qint64 id = install->addSlide(
            "A", {{"SlideType", "Split Double"}, {"SlideDisplayOnlyDate", "2025-12-24"}});
        QVERIFY(open());
        // Date/Time is ticked, while Temp stays unticked, so the save must store -1 and 0.
        c().Check2->setChecked(true);
        QHash<QString, QString> expected;
        // Every column is given "New " plus its name, except those that need a number, a known
        // type or a line break.
        for (const auto& [column, control] : columnsAndControls())
            expected.insert(column, "New " + column);
        expected["SlideSpeed"] = "45";
        expected["SlideType"] = "Split Double";
        expected["Section1BodyText"] = "Soup\r\nBread";
        for (const auto& [column, control] : columnsAndControls())
            c().setText(control, expected.value(column));
        // The box's own line break is "\n"; the save must store it as "\r\n".
        c().Text10->setPlainText("Soup\nBread"); // as typed: the box's own line break
        QTest::mouseClick(c().Check1, Qt::LeftButton, {}, QPoint(4, c().Check1->height() / 2));
        c().DTPicker1->setDate(QDate(2026, 5, 1));
        click(c().Command3);

        QCOMPARE(messageTexts(), QStringList({"Your record has been updated. Changes will update "
                                              "on the board once the timer cycle is complete."}));
        QCOMPARE(prompts->messages[0].title, QString("Update Complete"));
        QCOMPARE(prompts->messages[0].icon, Prompts::Icon::Information);
        // After a save the focus moves to Text27.
        QVERIFY(hasFocus(c().Text27));
        for (const auto& [column, control] : columnsAndControls())
            QCOMPARE(stored(id, column).toString(), expected.value(column));
        QCOMPARE(stored(id, "SlideHasDateOnlyDate").toInt(), -1);
        QCOMPARE(stored(id, "SlideDisplayOnlyDate").toString(), QString("2026-05-01"));
        QCOMPARE(stored(id, "ShowDateTime").toInt(), -1);
        QCOMPARE(stored(id, "ShowCurrentTemp").toInt(), 0);
        // An update stays in normal mode and adds no row.
        QCOMPARE(c().Command1->text(), QString("New Slide"));
        QCOMPARE(storedNames().size(), 1);
    }

    void savingWithoutTheDateOptionKeepsTheStoredDate()
    {
        const qint64 id = install->addSlide(
            "A", {{"SlideHasDateOnlyDate", -1}, {"SlideDisplayOnlyDate", "2025-12-24"}});
        QVERIFY(open());
        // With the option unticked, the picker's new date must not replace the stored one; only
        // the flag changes to 0.
        c().Check1->setChecked(false);
        c().DTPicker1->setDate(QDate(2026, 5, 1));
        click(c().Command3);
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(stored(id, "SlideHasDateOnlyDate").toInt(), 0);
        QCOMPARE(stored(id, "SlideDisplayOnlyDate").toString(), QString("2025-12-24"));
    }

    void aNewSlideIsAddedAtTheEndOfTheList()
    {
        install->addSlide("Beans");
        install->addSlide("Omelette");
        QVERIFY(open());
        // New Slide switches the button to Cancel and blanks the editor. Line, thickness and type
        // start as True, 3 and Single.
        click(c().Command1);
        QCOMPARE(c().Command1->text(), QString("Cancel"));
        QCOMPARE(c().Command1->toolTip(), QString("Click here to cancel"));
        for (const auto& [column, control] : columnsAndControls()) {
            const QString expected = control == "Combo33"   ? "True"
                                     : control == "Combo34" ? "3"
                                     : control == "Combo36" ? "Single"
                                                            : "";
            QCOMPARE(shown(control), expected);
        }
        QVERIFY(!c().Check1->isChecked() && !c().Check2->isChecked() && !c().Check3->isChecked());
        QCOMPARE(c().DTPicker1->date(), today);
        // In add mode, Delete and both moves are disabled until the slide is saved or cancelled.
        // Nothing is written yet, so there are still two rows.
        QVERIFY(!c().Command2->isEnabled());
        QVERIFY(!c().cmdMovePrevious->isEnabled());
        QVERIFY(!c().cmdMoveNext->isEnabled());
        QCOMPARE(c().SSTab1->currentIndex(), 0);
        QVERIFY(hasFocus(c().Text1));
        QCOMPARE(storedNames().size(), 2);

        fillNewSlide("Apple pie");
        // The save inserts the row and returns the window to normal mode, with all the buttons
        // enabled again.
        click(c().Command3);
        QCOMPARE(messageTexts(), QStringList({"Your record has been added to the database."}));
        QCOMPARE(prompts->messages[0].title, QString("Added"));
        QCOMPARE(c().Command1->text(), QString("New Slide"));
        QCOMPARE(c().Command1->toolTip(), QString("Click here to add a new record"));
        QVERIFY(c().Command2->isEnabled());
        QVERIFY(c().cmdMovePrevious->isEnabled() && c().cmdMoveNext->isEnabled());
        QVERIFY(hasFocus(c().Text27));
        QCOMPARE(shown("Text1"), QString("Apple pie"));
        QCOMPARE(storedNames(), QStringList({"Beans", "Omelette", "Apple pie"}));

        // The values that fillNewSlide entered come back from the table. An unticked Date/Time is
        // stored as 0.
        QSqlQuery row = install->db().run("SELECT SlideSpeed, SlideFontColor, SlideLineVisible, "
                                          "SlideLineThickness, SlideType, ShowDateTime FROM "
                                          "BoardSlides WHERE SlideName = 'Apple pie'");
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), QString("8"));
        QCOMPARE(row.value(1).toString(), QString("1971210"));
        QCOMPARE(row.value(2).toString(), QString("True"));
        QCOMPARE(row.value(3).toString(), QString("3"));
        QCOMPARE(row.value(4).toString(), QString("Single"));
        QCOMPARE(row.value(5).toInt(), 0);

        // The new slide joined the open list at its end, though its name sorts first.
        click(c().cmdMoveNext);
        QCOMPARE(shown("Text1"), QString("Apple pie"));
        click(c().cmdMovePrevious);
        QCOMPARE(shown("Text1"), QString("Omelette"));
        QCOMPARE(prompts->messages.size(), 1);
    }

    void cancellingANewSlideShowsTheSlideBefore()
    {
        install->addSlide("A");
        // B is a Split Double slide with Temp ticked and the fonts that keep the tick, so its full
        // state can be checked after the cancel.
        install->addSlide("B", {{"SlideType", "Split Double"},
                                {"ShowCurrentTemp", -1},
                                {"Section4HeaderFontSize", "14"},
                                {"Section4BodyFontSize", "10"},
                                {"Section7HeaderFontSize", "12"}});
        QVERIFY(open());
        click(c().cmdMoveNext);
        click(c().Command1);
        c().Text1->setText("Draft");
        // The draft counts as a change, so Cancel asks, and No throws the draft away.
        prompts->answers.enqueue(Prompts::Answer::No);
        click(c().Command1);
        QCOMPARE(c().Command1->text(), QString("New Slide"));
        QCOMPARE(c().Command1->toolTip(), QString("Click here to add a new Slide"));
        // Cancelling reloads the slide shown before New Slide, including its type and ticked
        // options, and stores nothing.
        QCOMPARE(shown("Text1"), QString("B"));
        QCOMPARE(shown("Combo36"), QString("Split Double"));
        QVERIFY(c().Check3->isChecked());
        QVERIFY(c().Command2->isEnabled());
        QVERIFY(c().cmdMovePrevious->isEnabled() && c().cmdMoveNext->isEnabled());
        QVERIFY(hasFocus(c().Text27));
        QCOMPARE(storedNames(), QStringList({"A", "B"}));
        QCOMPARE(messageTitles(), QStringList({"Unsaved Changes"}));
    }

    // Each row blanks or fills one control so that Update finds one gap. The row names the tab
    // that must then be current and the control that must get the focus.
    void aGapIsReportedAndNothingWritten_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("focus");
        QTest::newRow("a blank slide speed") << "Text2"
                                             << ""
                                             << "The Slide Speed field is blank." << 5 << "Text2";
        QTest::newRow("a section 3 header without its fonts")
            << "Text16"
            << "Soups"
            << "Menu Section 3 Header Font Size has not been set." << 2 << "Combo14";
        QTest::newRow("a footer text without its font on a single slide")
            << "Text13"
            << "Open"
            << "Menu section 7 Header Font Size has not been set." << 6 << "Combo31";
    }

    void aGapIsReportedAndNothingWritten()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(int, tab);
        QFETCH(QString, focus);
        const qint64 id = install->addSlide("A");
        QVERIFY(open());
        // Tab 5 is made current first. The speed row expects it to stay, because Text2 is on no
        // tab page, while the other rows expect a switch to their own tab.
        c().SSTab1->setCurrentIndex(5);
        c().setText(control, text);
        c().Text3->setText("Changed header");
        click(c().Command3);
        QCOMPARE(messageTexts(), QStringList{message});
        QCOMPARE(prompts->messages[0].icon, Prompts::Icon::Information);
        QCOMPARE(c().SSTab1->currentIndex(), tab);
        QVERIFY(hasFocus(c().control(focus)));
        // Nothing was written: the stored header is still addSlide's default, and the typed header
        // is still in the editor.
        QCOMPARE(stored(id, "CompanyNameHeaderText").toString(), QString("Header A"));
        QCOMPARE(shown("Text3"), QString("Changed header"));
    }

    // --- The showing window ------------------------------------------------------------

    void theStoredWindowIsShownInItsBoxes_data()
    {
        // The weekday string has seven characters, one per day, with Monday first. "0000011" is
        // Saturday and Sunday. An end before the start is read as running into the next day. A
        // start time that cannot be read shows empty times and every day.
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("until");
        QTest::addColumn<QString>("weekdays");
        QTest::addColumn<QString>("words");
        QTest::newRow("weekend nights") << Fields{{"SlideStartTime", "22:00"},
                                                  {"SlideEndTime", "02:00"},
                                                  {"SlideWeekdays", "0000011"}}
                                        << "22:00"
                                        << "02:00"
                                        << "0000011"
                                        << "Shows: Sat and Sun 22:00–02:00 (ends the next day)";
        QTest::newRow("no window") << Fields{} << ""
                                   << ""
                                   << "1111111"
                                   << "Shows: Every day";
        QTest::newRow("a window written elsewhere that cannot be read shows as always")
            << Fields{{"SlideStartTime", "7 am"}, {"SlideWeekdays", "0000011"}} << ""
            << ""
            << "1111111"
            << "Shows: Every day";
    }

    void theStoredWindowIsShownInItsBoxes()
    {
        QFETCH(Fields, fields);
        QFETCH(QString, from);
        QFETCH(QString, until);
        QFETCH(QString, weekdays);
        QFETCH(QString, words);
        // A has a window of its own, so moving to B must replace the boxes rather than keep A's
        // values.
        install->addSlide("A", {{"SlideStartTime", "06:00"}, {"SlideWeekdays", "1000000"}});
        install->addSlide("B", fields);
        QVERIFY(open());
        click(c().cmdMoveNext);
        QCOMPARE(c().txtShowFrom->text(), from);
        QCOMPARE(c().txtShowUntil->text(), until);
        QCOMPARE(c().weekdaysText(), weekdays);
        QCOMPARE(c().lblShowTimes->text(), words);
    }

    void aTypedWindowIsSavedAndReadBack()
    {
        const qint64 id = install->addSlide("A");
        install->addSlide("B", {{"SlideStartTime", "12:00"}});
        QVERIFY(open());
        // "6:00" is shown as "06:00", and the "x" in "11:0x0" is not accepted, which leaves
        // "11:00".
        QTest::keyClicks(c().txtShowFrom, "6:00");
        QTest::keyClicks(c().txtShowUntil, "11:0x0");
        // Every day starts ticked, so clicking index 5 unticks Saturday. Unticking index 6 leaves
        // Monday to Friday, stored as "1111100".
        QTest::mouseClick(c().chkShowOn[5], Qt::LeftButton, {},
                          QPoint(4, c().chkShowOn[5]->height() / 2));
        c().chkShowOn[6]->setChecked(false);
        QCOMPARE(c().lblShowTimes->text(), QString("Shows: Weekdays 06:00–11:00"));
        click(c().Command3);
        QCOMPARE(prompts->messages.last().title, QString("Update Complete"));
        QCOMPARE(stored(id, "SlideStartTime").toString(), QString("06:00"));
        QCOMPARE(stored(id, "SlideEndTime").toString(), QString("11:00"));
        QCOMPARE(stored(id, "SlideWeekdays").toString(), QString("1111100"));

        // Moving away and back shows the stored window again.
        click(c().cmdMoveNext);
        QCOMPARE(c().txtShowFrom->text(), QString("12:00"));
        click(c().cmdMovePrevious);
        QCOMPARE(c().txtShowFrom->text(), QString("06:00"));
        QCOMPARE(c().txtShowUntil->text(), QString("11:00"));
        QCOMPARE(c().weekdaysText(), QString("1111100"));

        // A new slide starts without a window, every day ticked, and is stored so.
        click(c().Command1);
        QCOMPARE(c().txtShowFrom->text(), QString());
        QCOMPARE(c().weekdaysText(), QString("1111111"));
        fillNewSlide("C");
        click(c().Command3);
        QCOMPARE(prompts->messages.last().title, QString("Added"));
        QSqlQuery added = install->db().run("SELECT SlideStartTime, SlideEndTime, SlideWeekdays "
                                            "FROM BoardSlides WHERE SlideName = 'C'");
        QVERIFY(added.next());
        for (int column = 0; column < 3; ++column)
            QVERIFY(added.value(column).toString().isEmpty());
    }

    // Each row makes the window unusable in one way. The row gives the message title and the
    // control that must receive the focus.
    void anUnusableWindowIsRefusedAndNothingWritten_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("until");
        QTest::addColumn<int>("untickedDays");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("focus");
        QTest::newRow("a start equal to the end") << "10:00"
                                                  << "10:00" << 0 << "Show Times Are The Same"
                                                  << "txtShowUntil";
        QTest::newRow("no day ticked") << ""
                                       << "" << 7 << "No Show Day"
                                       << "chkShowOnMon";
        QTest::newRow("a time left unfinished") << "06:"
                                                << "" << 0 << "Show From - Input Error"
                                                << "txtShowFrom";
    }

    void anUnusableWindowIsRefusedAndNothingWritten()
    {
        QFETCH(QString, from);
        QFETCH(QString, until);
        QFETCH(int, untickedDays);
        QFETCH(QString, title);
        QFETCH(QString, focus);
        const qint64 id = install->addSlide("A", {{"SlideStartTime", "08:00"}});
        QVERIFY(open());
        // Clears the stored "08:00" so the typed text is the whole start time.
        c().txtShowFrom->clear();
        QTest::keyClicks(c().txtShowFrom, from);
        QTest::keyClicks(c().txtShowUntil, until);
        // Index 0 is Monday, so the "no day" row unticks all seven boxes.
        for (int day = 0; day < untickedDays; ++day)
            c().chkShowOn[day]->setChecked(false);
        // The summary line already says the window cannot be saved before Update is pressed.
        QVERIFY(c().lblShowTimes->text().startsWith("Cannot be saved: "));
        click(c().Command3);
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].title, title);
        QCOMPARE(prompts->messages[0].icon, Prompts::Icon::Information);
        QVERIFY(hasFocus(c().control(focus)));
        // The refusal writes nothing, so the stored start is unchanged.
        QCOMPARE(stored(id, "SlideStartTime").toString(), QString("08:00"));
    }

    // --- The boards that show the slide --------------------------------------------------

    void theBoardsAreSavedAndReadBack_data()
    {
        // Board names are trimmed, empty entries are dropped and the rest are joined with ", ".
        // For example " front ,, Drive Thru ," becomes "front, Drive Thru". An empty box stores an
        // empty string.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("names tidied") << " front ,, Drive Thru ,"
                                      << "front, Drive Thru";
        QTest::newRow("empty for every board") << ""
                                               << "";
    }

    void theBoardsAreSavedAndReadBack()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        const qint64 id = install->addSlide("A", {{"SlideBoards", "Back,Side"}});
        install->addSlide("B");
        QVERIFY(open());
        QCOMPARE(c().txtSlideBoards->text(), QString("Back,Side"));
        // A file knows no boards: the box is typed only.
        QVERIFY(!c().cboBoardPicker->isEnabled());
        // Loading counts as no change. Typing into the box does count, as the next check shows.
        QVERIFY(!window->hasUnsavedChanges());
        c().txtSlideBoards->clear();
        QTest::keyClicks(c().txtSlideBoards, typed);
        QVERIFY(window->hasUnsavedChanges());
        click(c().Command3);
        QCOMPARE(prompts->messages.last().title, QString("Update Complete"));
        QCOMPARE(stored(id, "SlideBoards").toString(), kept);

        click(c().cmdMoveNext);
        QCOMPARE(c().txtSlideBoards->text(), QString());
        click(c().cmdMovePrevious);
        // Moving away and back shows the tidied text that was stored.
        QCOMPARE(c().txtSlideBoards->text(), kept);
        QVERIFY(!window->hasUnsavedChanges());
    }

    void aServersBoardsArePickedIntoTheBox()
    {
        // Needs a reachable PostgreSQL server; without one the test is skipped.
        if (!TestServerDatabase::isAvailable())
            QSKIP(TestServerDatabase::unavailableReason());
        install = std::make_unique<TestInstall>(QStringLiteral("postgresql"));
        const QDateTime seen = QDateTime(today, QTime(9, 0), Qt::UTC);
        // Each recorded heartbeat names a board, so the picker lists these two, sorted.
        BoardHeartbeats::record(install->db(), {"Front", "pc-1", "1.0", seen, "A"});
        BoardHeartbeats::record(install->db(), {"Drive Thru", "pc-2", "1.0", seen, "A"});
        const qint64 id = install->addSlide("A", {{"SlideBoards", "front"}});
        QVERIFY(open());
        QCOMPARE(itemsOf(c().cboBoardPicker), QStringList({"Drive Thru", "Front"}));
        pickBoard("Drive Thru");
        // A name already there, in any case, is not added twice.
        pickBoard("Front");
        QCOMPARE(c().txtSlideBoards->text(), QString("front, Drive Thru"));
        // The picker resets to no selection after each pick.
        QCOMPARE(c().cboBoardPicker->currentIndex(), -1);
        click(c().Command3);
        QCOMPARE(stored(id, "SlideBoards").toString(), QString("front, Drive Thru"));
    }

    void aBlankColourOpensTheColourDialog()
    {
        const qint64 id = install->addSlide("A");
        QVERIFY(open());
        c().Text4->clear();
        // A blank colour shows a white background.
        QCOMPARE(c().Text4->palette().color(QPalette::Base), QColor(Qt::white));
        prompts->colors.enqueue(QColor(0, 0, 255));
        // Update reports the blank field and then opens the dialog. The queued blue gives 65536 ×
        // 255 = 16711680, but nothing is written during this step.
        click(c().Command3);
        QCOMPARE(messageTexts(), QStringList({"The Slide Font Color field is blank."}));
        QCOMPARE(prompts->colorRequests.size(), 1);
        QCOMPARE(shown("Text4"), QString::number(65536 * 255));
        // The save ends with the dialog; the next "Update" writes.
        QCOMPARE(stored(id, "SlideFontColor").toString(), QString("16777215"));
        // Only the second Update writes the colour picked in the dialog.
        click(c().Command3);
        QCOMPARE(stored(id, "SlideFontColor").toString(), QString::number(65536 * 255));
    }

    void aRefusedWriteKeepsEverythingForAnotherTry_data()
    {
        QTest::addColumn<bool>("newSlide");
        QTest::newRow("an update of the shown slide") << false;
        QTest::newRow("a new slide") << true;
    }

    void aRefusedWriteKeepsEverythingForAnotherTry()
    {
        QFETCH(bool, newSlide);
        // Both rows start from one stored slide: one changes it, the other adds a second slide.
        const qint64 id = install->addSlide("A");
        QVERIFY(open());
        if (newSlide) {
            click(c().Command1);
            fillNewSlide("B");
        } else {
            c().Text3->setText("Changed header");
        }
        // The mode and every control's text are recorded, so after the refusal they can be shown
        // to be untouched.
        const QString mode = c().Command1->text();
        QHash<QString, QString> entered;
        for (const auto& [column, control] : columnsAndControls())
            entered.insert(control, shown(control));
        // Each entry supplies the trigger's name and timing, and both are spliced into the CREATE
        // TRIGGER text. Any update or insert on BoardSlides is then aborted with "locked".
        const char* const refusals[] = {"refuseUpdate BEFORE UPDATE", "refuseInsert BEFORE INSERT"};
        for (const char* refusal : refusals)
            install->db().run(QStringLiteral("CREATE TRIGGER %1 ON BoardSlides BEGIN SELECT "
                                             "RAISE(ABORT, 'locked'); END")
                                  .arg(QLatin1String(refusal)));

        LogCapture log;
        click(c().Command3);
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].title, QString("Slide Not Saved"));
        // Exactly one log line in the database category, naming the slide and carrying the failure
        // kind and the database's own message.
        const QStringList logged = log.linesOf("brevix.db");
        QCOMPARE(logged.size(), 1);
        QVERIFY2(logged[0].contains(QString("slide %1 was not saved").arg(newSlide ? "B" : "A")) &&
                     logged[0].contains("ProviderFailure") && logged[0].contains("locked"),
                 qPrintable(logged[0]));
        QCOMPARE(prompts->messages[0].icon, Prompts::Icon::Critical);
        QVERIFY2(prompts->messages[0].text.contains("not saved"),
                 qPrintable(prompts->messages[0].text));
        // The mode and every typed value are kept, so the same Update can be tried again.
        QCOMPARE(c().Command1->text(), mode);
        for (const auto& [column, control] : columnsAndControls())
            QCOMPARE(shown(control), entered.value(control));
        QCOMPARE(storedNames(), QStringList{"A"});
        QCOMPARE(stored(id, "CompanyNameHeaderText").toString(), QString("Header A"));

        install->db().run("DROP TRIGGER refuseUpdate");
        install->db().run("DROP TRIGGER refuseInsert");
        // With the triggers gone, the same click succeeds, with no retyping needed.
        click(c().Command3);
        QCOMPARE(prompts->messages.size(), 2);
        QCOMPARE(prompts->messages[1].title, QString(newSlide ? "Added" : "Update Complete"));
        QCOMPARE(c().Command1->text(), QString("New Slide"));
        if (newSlide) {
            QCOMPARE(storedNames(), QStringList({"A", "B"}));
        } else {
            QCOMPARE(storedNames(), QStringList{"A"});
            QCOMPARE(stored(id, "CompanyNameHeaderText").toString(), QString("Changed header"));
        }
    }

    // --- Delete --------------------------------------------------------------------------

    void deleteWithoutANameAsksNothing()
    {
        install->addSlide("A");
        QVERIFY(open());
        // With a blank name, Delete only says there is nothing to delete. It shows no icon and
        // only an OK button, and deletes nothing.
        c().Text1->clear();
        click(c().Command2);
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].text, QString("No Record to Delete."));
        QCOMPARE(prompts->messages[0].title, QString("No Record To Delete"));
        QCOMPARE(prompts->messages[0].icon, Prompts::Icon::None);
        QCOMPARE(prompts->messages[0].buttons, Prompts::Buttons::Ok);
        QCOMPARE(storedNames(), QStringList{"A"});
        QVERIFY(hasFocus(c().Text27));
    }

    void answeringNoDeletesNothing()
    {
        install->addSlide("A");
        QVERIFY(open());
        // No keeps the slide both in the table and in the editor.
        prompts->answers.enqueue(Prompts::Answer::No);
        click(c().Command2);
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].text,
                 QString("Are you sure you want to delete this Slide record?"));
        QCOMPARE(prompts->messages[0].title, QString("Delete?"));
        QCOMPARE(prompts->messages[0].icon, Prompts::Icon::Question);
        QCOMPARE(prompts->messages[0].buttons, Prompts::Buttons::YesNo);
        QCOMPARE(storedNames(), QStringList{"A"});
        QCOMPARE(shown("Text1"), QString("A"));
    }

    // After a delete the following slide is shown; if the deleted slide was the last, the one
    // before it is shown.
    void deletingShowsTheFollowingSlide_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QString>("shownAfter");
        QTest::newRow("the first slide is followed by the second") << 0 << "A"
                                                                   << "B";
        QTest::newRow("a middle slide is followed by the next") << 1 << "B"
                                                                << "C";
        QTest::newRow("the last slide is followed by the one before it") << 2 << "C"
                                                                         << "B";
    }

    void deletingShowsTheFollowingSlide()
    {
        QFETCH(int, steps);
        QFETCH(QString, deleted);
        QFETCH(QString, shownAfter);
        for (const char* name : {"A", "B", "C"})
            install->addSlide(name, {{"SlideSpeed", QString::number(name[0] - 'A' + 10)}});
        QVERIFY(open());
        for (int i = 0; i < steps; ++i)
            click(c().cmdMoveNext);
        QCOMPARE(shown("Text1"), deleted);
        prompts->answers.enqueue(Prompts::Answer::Yes);
        click(c().Command2);
        QCOMPARE(messageTexts(), QStringList({"Are you sure you want to delete this Slide record?",
                                              "The Slide record was deleted."}));
        QCOMPARE(prompts->messages[1].title, QString("Deleted"));
        QCOMPARE(prompts->messages[1].icon, Prompts::Icon::Information);
        QCOMPARE(shown("Text1"), shownAfter);
        // The same mapping again: "B" gives 'B' - 'A' + 10 = 11.
        QCOMPARE(shown("Text2"), QString::number(shownAfter[0].unicode() - 'A' + 10));
        QStringList remaining{"A", "B", "C"};
        remaining.removeOne(deleted);
        QCOMPARE(storedNames(), remaining);
        QCOMPARE(c().Command1->text(), QString("New Slide"));
    }

    void deletingTheOnlySlideEmptiesTheEditor()
    {
        // A Split Double slide with a footer, so the emptied editor must also drop the footer text
        // and fonts.
        install->addSlide("Only", {{"SlideType", "Split Double"},
                                   {"Section7HeaderText", "Footer"},
                                   {"Section7HeaderFontSize", "12"}});
        QVERIFY(open());
        prompts->answers.enqueue(Prompts::Answer::Yes);
        click(c().Command2);
        QCOMPARE(messageTexts(), QStringList({"Are you sure you want to delete this Slide record?",
                                              "The Slide record was deleted."}));
        QVERIFY(storedNames().isEmpty());
        QVERIFY2(filledControls().isEmpty(), qPrintable(filledControls().join(", ")));
        QCOMPARE(c().Command1->text(), QString("New Slide"));
        QVERIFY(hasFocus(c().Text27));

        // With nothing loaded, a second Delete reports that there is no record, which makes three
        // messages in all.
        click(c().Command2);
        QCOMPARE(prompts->messages.last().text, QString("No Record to Delete."));
        QCOMPARE(prompts->messages.size(), 3);
    }
    // --- Choice boxes, keyboard, list, guard, preview, pictures ---------------------------

    void aChoiceBoxStepsOnFromTheValueOfTheRecord()
    {
        install->addSlide("A", {{"CompanyNameHeaderFontSize", "28"}});
        install->addSlide("B", {{"CompanyNameHeaderFontSize", "12"}});
        QVERIFY(open());
        QComboBox* box = c().combo(1);
        QCOMPARE(box->itemText(box->currentIndex()), QString("28"));
        click(c().cmdMoveNext);
        // The box's index follows the loaded value, so Down steps from 12 to 13 rather than from
        // the first slide's 28.
        QCOMPARE(box->itemText(box->currentIndex()), QString("12"));
        QVERIFY(focusOn(box));
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(shown("Combo1"), QString("13"));
    }

    // Each row presses one shortcut while Text3 on slide B holds typed text. For the rows named
    // "B" and "A", the check expects the slide after B and the slide before B.
    void theKeyboardReachesTheCommands_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("result");
        const int ctrl = int(Qt::ControlModifier);
        QTest::newRow("Ctrl+S updates the slide") << int(Qt::Key_S) << ctrl << "saved";
        QTest::newRow("Ctrl+N starts a new slide") << int(Qt::Key_N) << ctrl << "new";
        QTest::newRow("Page Down shows the next slide")
            << int(Qt::Key_PageDown) << int(Qt::NoModifier) << "B";
        QTest::newRow("Page Up shows the previous slide")
            << int(Qt::Key_PageUp) << int(Qt::NoModifier) << "A";
        QTest::newRow("Ctrl+F goes to the list's filter") << int(Qt::Key_F) << ctrl << "filter";
    }

    void theKeyboardReachesTheCommands()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, result);
        install->addSlide("A");
        install->addSlide("B");
        install->addSlide("C");
        QVERIFY(open());
        click(c().cmdMoveNext);
        c().Text3->setText("Typed");
        QVERIFY(focusOn(c().Text3));
        // Rows that leave the slide are asked about the typed text; this No discards it. Ctrl+S
        // saves without asking, so the answer goes unused.
        prompts->answers.enqueue(Prompts::Answer::No); // leaving drops the typed text
        QTest::keyClick(c().Text3, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // ID 2 is B, the slide shown when the key is pressed.
        if (result == "saved")
            QCOMPARE(stored(2, "CompanyNameHeaderText").toString(), QString("Typed"));
        else if (result == "new")
            QCOMPARE(c().Command1->text(), QString("Cancel"));
        else if (result == "filter")
            QVERIFY(hasFocus(window->txtFilter));
        else
            QCOMPARE(shown("Text1"), result == "B" ? QString("C") : QString("A"));
    }

    void theListFollowsSaveNewAndDelete()
    {
        install->addSlide("Breakfast", {{"SlideType", "Split Double"},
                                        {"SlideHasDateOnlyDate", -1},
                                        {"SlideDisplayOnlyDate", "2026-03-09"}});
        install->addSlide("Lunch");
        QVERIFY(open());
        // The list shows the name, the type and the date-only date, which is empty when the option
        // is not set.
        QAbstractItemModel* list = window->lstSlides->model();
        const auto row = [list](int r) {
            return QStringList{list->index(r, 0).data().toString(),
                               list->index(r, 1).data().toString(),
                               list->index(r, 2).data().toString()};
        };
        QCOMPARE(list->rowCount(), 2);
        QCOMPARE(row(0), QStringList({"Breakfast", "Split Double", "2026-03-09"}));
        QCOMPARE(row(1), QStringList({"Lunch", "Single", ""}));
        QCOMPARE(window->lblSlidePosition->text(), QString("Slide 1 of 2"));

        c().Text1->setText("Brunch");
        // Saving a renamed slide renames its row in place.
        click(c().Command3);
        QCOMPARE(row(0).first(), QString("Brunch"));

        click(c().Command1);
        fillNewSlide("Dinner");
        // The added slide is appended as the third row, and both the selection and the position
        // label move to it.
        click(c().Command3);
        QCOMPARE(list->rowCount(), 3);
        QCOMPARE(row(2).first(), QString("Dinner"));
        QCOMPARE(window->lstSlides->currentIndex().row(), 2);
        QCOMPARE(window->lblSlidePosition->text(), QString("Slide 3 of 3"));

        // Selecting a row loads its slide into the editor.
        window->lstSlides->setCurrentIndex(list->index(0, 0));
        QCOMPARE(shown("Text1"), QString("Brunch"));
        prompts->answers.enqueue(Prompts::Answer::Yes);
        click(c().Command2);
        // Deleting the first row removes it from the list and renumbers the position label.
        QCOMPARE(list->rowCount(), 2);
        QCOMPARE(row(0).first(), QString("Lunch"));
        QCOMPARE(window->lblSlidePosition->text(), QString("Slide 1 of 2"));

        // The filter ignores case, so "DIN" leaves only "Dinner".
        QTest::keyClicks(window->txtFilter, "DIN");
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(row(0).first(), QString("Dinner"));
    }

    void leavingAChangedSlideAsksFirst_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<Prompts::Answer>("answer");
        const QList<QPair<const char*, Prompts::Answer>> answers{{"save", Prompts::Answer::Yes},
                                                                 {"discard", Prompts::Answer::No},
                                                                 {"stay", Prompts::Answer::Cancel}};
        // Six ways of leaving, times three answers, gives eighteen rows.
        for (const char* way : {"next", "previous", "list", "new slide", "cancel", "exit"})
            for (const auto& [name, answer] : answers)
                QTest::addRow("%s, %s", way, name) << QString(way) << answer;
    }

    void leavingAChangedSlideAsksFirst()
    {
        QFETCH(QString, way);
        QFETCH(Prompts::Answer, answer);
        for (const char* name : {"A", "B", "C"})
            install->addSlide(name);
        QVERIFY(open());
        click(c().cmdMoveNext);
        // For the "cancel" way the change is a new draft; for the other ways it is an edit of
        // slide B.
        const bool adding = way == "cancel";
        if (adding) {
            click(c().Command1);
            fillNewSlide("Draft");
        } else {
            c().Text3->setText("Changed");
        }
        prompts->answers.enqueue(answer);
        if (way == "next")
            click(c().cmdMoveNext);
        else if (way == "previous")
            click(c().cmdMovePrevious);
        else if (way == "list")
            window->lstSlides->setCurrentIndex(window->lstSlides->model()->index(2, 0));
        else if (way == "new slide" || way == "cancel")
            click(c().Command1);
        else
            menus->mnuExit->trigger();

        // Every way asks with the same title and the Save/Discard/Cancel buttons.
        QCOMPARE(messageTitles().first(), QString("Unsaved Changes"));
        QCOMPARE(prompts->messages.first().buttons, Prompts::Buttons::SaveDiscardCancel);
        const bool saved = answer == Prompts::Answer::Yes;
        // A Yes saves the draft or B's edit. stored(2) reads B, the second slide added.
        if (adding)
            QCOMPARE(storedNames().contains("Draft"), saved);
        else
            QCOMPARE(stored(2, "CompanyNameHeaderText").toString(),
                     saved ? QString("Changed") : QString("Header B"));
        // Cancel stays on the slide, with the typed text still shown and the window still open.
        if (answer == Prompts::Answer::Cancel) {
            QCOMPARE(shown(adding ? "Text1" : "Text3"), adding ? QString("Draft") : "Changed");
            QVERIFY(window->isVisible());
            return;
        }
        if (way == "exit")
            QVERIFY(!window->isVisible());
        else if (way == "new slide")
            QCOMPARE(c().Command1->text(), QString("Cancel"));
        else if (way == "cancel")
            QCOMPARE(c().Command1->text(), QString("New Slide"));
        else
            QCOMPARE(shown("Text1"), way == "previous" ? QString("A") : QString("C"));
    }

    void aSaveThatARuleRefusesStaysOnTheSlide()
    {
        install->addSlide("A");
        install->addSlide("B");
        QVERIFY(open());
        // A blank speed breaks a save rule, so the Yes to save is refused.
        c().Text2->clear();
        prompts->answers.enqueue(Prompts::Answer::Yes);
        click(c().cmdMoveNext);
        QCOMPARE(messageTitles().first(), QString("Unsaved Changes"));
        // The rule's message follows the question, and the window stays on A with the speed still
        // blank and nothing stored.
        QVERIFY(prompts->messages.size() >= 2); // the rule's own message
        QCOMPARE(shown("Text1"), QString("A"));
        QVERIFY(shown("Text2").isEmpty());
        QCOMPARE(stored(1, "SlideSpeed").toString(), QString("5"));
    }

    void thePreviewFollowsTheEditorAndMatchesTheRenderTool()
    {
        install->addSlide("A", {{"Section1HeaderText", "Soups"},
                                {"Section1HeaderFontSize", "28"},
                                {"Section1HeaderFontName", "DejaVu Sans"}});
        QVERIFY(open());
        // The preview draws at board size, so its picture can be compared pixel for pixel with the
        // exporter's file.
        window->picPreview->setBoardSize(QSize(640, 360));
        c().lineEdit("Text7")->setText("Salads");
        // The preview redraws later, not during setText, so the checks wait for a picture.
        QTRY_VERIFY(!window->picPreview->picture().isNull());
        const QImage typed = window->picPreview->picture();
        QCOMPARE(typed.size(), QSize(640, 360));

        click(c().Command3);
        // The exporter draws from the stored slides, so the typed change must be saved first. The
        // temp path is the output folder.
        SlidePngExporter exporter(install->folder(), clock);
        const QStringList files = exporter.render(QDir::temp().filePath("brevix-preview-test"),
                                                  QSize(640, 360), clock.now(), true);
        QCOMPARE(files.size(), 1);
        QImage rendered(files.first());
        // Converted to one pixel format, the exported picture and the preview picture must be
        // identical.
        QCOMPARE(rendered.convertToFormat(QImage::Format_RGB32),
                 typed.convertToFormat(QImage::Format_RGB32));

        c().lineEdit("Text7")->setText("Pasta");
        QTRY_VERIFY(window->picPreview->picture() != typed);
    }

    void thePreviewShowsTheTemperatureTheBoardWould()
    {
        // The body is the 17 bytes that Content-Length announces; a changed body needs a matching
        // length.
        PageServer site(PageServer::Behaviour::Answer,
                        QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 17\r\nConnection: "
                                   "close\r\n\r\nTemp: >72.5&deg;F"));
        BoardQueries::writeProperty(install->db(), "WeatherSiteAddress", site.address());
        install->addSlide("A", {{"SlideType", "Split Double"},
                                {"ShowCurrentTemp", -1},
                                {"Section4HeaderFontSize", "14"},
                                {"Section4BodyFontSize", "10"},
                                {"Section7HeaderFontSize", "12"}});
        QVERIFY(open());
        // Looks among the texts the preview has printed for the footer's temperature. The 72.5 in
        // the reply appears as "72° F".
        const auto footerShowsIt = [this] {
            for (const PrintedText& print : window->picPreview->surface().printed())
                if (print.text.endsWith(QString::fromUtf8("72\u00b0 F")))
                    return true;
            return false;
        };
        QTRY_VERIFY(footerShowsIt());
        // The preview fetched the page exactly once.
        QCOMPARE(site.requestLines().size(), 1);
    }

    void anAddedPictureIsAJpegOfTheScreensSize()
    {
        install->addSlide("A");
        QVERIFY(open());
        const QSize screen = window->boardScreenSize();
        QTemporaryDir source;
        const QString png = source.filePath("Harbour.png");
        // A PNG twice the board screen's size must be stored as a JPEG scaled to exactly that
        // size.
        QImage big(screen * 2, QImage::Format_RGB32);
        big.fill(Qt::darkCyan);
        QVERIFY(big.save(png));
        prompts->fileChoices.enqueue({png});
        menus->mnuAddBackgroundPicture->trigger();
        const QString stored = install->folder().backgroundFile("Harbour.jpg");
        QImageReader reader(stored);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size(), screen);
        // The new picture joins the list, but the slide's own background stays selected.
        QVERIFY(itemsOf(c().Combo35).contains("Harbour.jpg"));
        QCOMPARE(shown("Combo35"), QString("Red.jpg"));
        QVERIFY(prompts->messages.isEmpty());

        // The same name again asks; No keeps the picture there.
        const QDateTime before = QFileInfo(stored).lastModified();
        prompts->fileChoices.enqueue({png});
        // Adding the same name again asks first; No leaves the file untouched, as its modification
        // time shows.
        prompts->answers.enqueue(Prompts::Answer::No);
        menus->mnuAddBackgroundPicture->trigger();
        QCOMPARE(messageTitles(), QStringList({"Replace Picture?"}));
        QCOMPARE(QFileInfo(stored).lastModified(), before);
    }
};

// Creates the QApplication that the widgets need and runs each private slot with its data rows.
// The moc include is required because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestSlideManager)
#include "tst_slidemanager.moc"
