/*
 * Drives the Menu Items window through Qt Test as a person would, against a real database file in
 * a temporary install. Cells are edited through their in-place line edits, check boxes are toggled
 * with Space, and buttons are clicked by object name. Each test stores its items through
 * MenuItemStore and then calls open(), which writes the price locale before the session and window
 * exist so that load() formats prices with it. The test then acts on the view and checks both what
 * the table shows and what MenuItemStore reads back. ScriptedPrompts answers every question:
 * answers and file choices are queued before the click that asks, and the messages it records are
 * compared afterwards.
 */
#include "AdminSession.h"
#include "BoardSchema.h"
#include "LogCapture.h"
#include "MenuItemStore.h"
#include "MenuItemsModel.h"
#include "MenuItemsWindow.h"
#include "ScriptedPrompts.h"
#include "TestInstall.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using Column = MenuItemsModel::Column;

namespace
{
// Sets only the name, price and sold-out mark; every other field keeps its default, and the
// expected lists compared with stored() rely on that.
MenuItem item(const QString& name, const QString& price, bool soldOut = false)
{
    MenuItem made;
    made.name = name;
    made.price = price;
    made.soldOut = soldOut;
    return made;
}

// A session whose statements give up at once on another program's lock, so a locked save
// fails without the usual wait.
std::unique_ptr<BoardDatabase> impatient(const InstallFolder& folder)
{
    // Same file and password as a normal open, with only the last argument added; its shape fits
    // AdminSession::Opener, so open() can take it in place of AdminSession::openDatabase.
    return BoardDatabase::openFile(folder.databaseFile(), BoardSchema::databasePassword(), 100);
}
} // namespace

// The Menu Items window over a real database file in a temporary install, shown and active so
// that cells are edited in place as a person edits them; questions are answered by script.
class TestMenuItemsWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstall> install;
    // Reassigned in init, because Qt Test runs every test function on the one object and queued
    // answers or recorded messages would otherwise carry over.
    ScriptedPrompts prompts;
    // The window is built from this session and from prompts, so cleanup destroys the window
    // before the session.
    std::unique_ptr<AdminSession> session;
    std::unique_ptr<MenuItemsWindow> window;
    // Not owned: it is the window's "tblItems" view, looked up again on each open().
    QTableView* table = nullptr;

    // Writes straight through MenuItemStore with the install's own connection, bypassing the
    // window; each item goes in as a change whose first member is an empty QString.
    void store(const QList<MenuItem>& items)
    {
        QList<MenuItemChange> changes;
        for (const MenuItem& added : items)
            changes << MenuItemChange{QString(), added};
        MenuItemStore::save(install->db(), changes);
    }

    // Reads through install->db(), a connection separate from the window's session, so it shows
    // only what a save has really written.
    QList<MenuItem> stored() { return MenuItemStore::readAll(install->db()); }

    // Names come in the order readAll gives; the expectations here are in letter-case-blind name
    // order, for example Cafe Latte, latte, Tea.
    QStringList storedNames()
    {
        QStringList names;
        for (const MenuItem& kept : stored())
            names << kept.name;
        return names;
    }

    // Slides refer to the latte in a body line and, in other letter case, in a header.
    void storeLatteUsedOnTwoSlides()
    {
        // Tea is stored but no slide names it, so it can be deleted or renamed without a question.
        store({item("Latte", "3.20"), item("Tea", "2.00")});
        install->addSlide("Breakfast", {{"Section1BodyText", "Latte ..... {Latte}"}});
        // The header reference differs in case, has spaces inside the braces and a ":kcal" suffix,
        // yet the tests expect Coffee Bar in the Used On column.
        install->addSlide("Coffee Bar", {{"CompanyNameHeaderText", "{ latte :kcal}"}});
        // Refers to no item, so it must never appear in any Used On list.
        install->addSlide("Lunch");
    }

    // Returns false if the table is missing or the window never becomes active; callers wrap it in
    // QVERIFY so a failed open stops the test.
    bool open(const QString& priceLocale = QStringLiteral("en_US"),
              const AdminSession::Opener& opener = AdminSession::openDatabase)
    {
        Settings(&install->db()).write(QStringLiteral("PriceLocale"), priceLocale);
        session = std::make_unique<AdminSession>(install->folder(), opener);
        window = std::make_unique<MenuItemsWindow>(*session, prompts);
        window->load();
        window->show();
        // In-place editors and simulated keys need an active window; qWaitForWindowActive below
        // confirms it took effect.
        QApplication::setActiveWindow(window.get());
        table = window->findChild<QTableView*>(QStringLiteral("tblItems"));
        return table && QTest::qWaitForWindowActive(window.get());
    }

    // Returns null when no push button has that object name, which everyControlHasAnAccessibleName
    // uses to check the names exist.
    QPushButton* button(const char* name) const
    {
        return window->findChild<QPushButton*>(QLatin1String(name));
    }

    void click(const char* name) const { QTest::mouseClick(button(name), Qt::LeftButton); }

    // Display text, so prices appear in the locale's form, for example "$3.80" under en_US, rather
    // than as stored.
    QString shown(int row, Column column) const
    {
        return table->model()->index(row, column).data().toString();
    }

    // Scans whatever model the view has, so rows hidden by the filter are not found; -1 when no
    // displayed name matches exactly.
    int rowOf(const QString& name) const
    {
        for (int row = 0; row < table->model()->rowCount(); ++row)
            if (shown(row, Column::Name) == name)
                return row;
        return -1;
    }

    // Opens the cell's editor, replaces its text by typing and commits it with Enter.
    bool type(int row, Column column, const QString& text)
    {
        // An editor may already be open: adding an item opens the name cell's editor at once, and
        // that editor is reused here.
        const QModelIndex cell = table->model()->index(row, column);
        if (!table->indexWidget(cell)) {
            table->setCurrentIndex(cell);
            table->edit(cell);
        }
        // Returns false if the editor is not a QLineEdit.
        auto* editor = qobject_cast<QLineEdit*>(table->indexWidget(cell));
        if (!editor)
            return false;
        // Selecting all and pressing Backspace clears the old text, so typing "" leaves the cell
        // empty and any other text replaces it whole.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
        // Return commits the value; the return value is false if the editor is still open when
        // qWaitFor's default timeout runs out.
        QTest::keyClick(editor, Qt::Key_Return);
        // The view takes the value once the key has reached the editor: in a later event.
        return QTest::qWaitFor([&] { return !table->indexWidget(cell); });
    }

    // Space on a check box cell turns its mark over, as a person does from the keyboard.
    void toggle(int row, Column column)
    {
        // Focus goes to the view itself so that Space reaches the view and not some open editor.
        table->setFocus();
        table->setCurrentIndex(table->model()->index(row, column));
        QTest::keyClick(table, Qt::Key_Space);
    }

    bool checked(int row) const
    {
        return table->model()->index(row, Column::SoldOut).data(Qt::CheckStateRole).toInt() ==
               Qt::Checked;
    }

    // Titles in the order the prompts recorded them; an empty list means nothing was asked or
    // told.
    QStringList messageTitles() const
    {
        QStringList titles;
        for (const ScriptedPrompts::Message& m : prompts.messages)
            titles << m.title;
        return titles;
    }

private slots:
    // Qt Test calls this before each test function, so every test starts on a fresh install with
    // no stored items.
    void init()
    {
        install = std::make_unique<TestInstall>();
        prompts = ScriptedPrompts();
    }

    // The window goes first and the install last, because the session and window were opened on
    // the install's folder.
    void cleanup()
    {
        window.reset();
        session.reset();
        install.reset();
    }

    // Checks accessible names only on push buttons, line edits and the table, then checks that the
    // seven buttons the other tests click exist under those names.
    void everyControlHasAnAccessibleName()
    {
        QVERIFY(open());
        QCOMPARE(window->windowTitle(), QString("Menu Items"));
        QStringList unnamed;
        for (QWidget* control : window->findChildren<QWidget*>())
            if ((qobject_cast<QPushButton*>(control) || qobject_cast<QLineEdit*>(control) ||
                 control == table) &&
                control->accessibleName().isEmpty())
                unnamed << control->objectName();
        QCOMPARE(unnamed, QStringList());
        for (const char* name : {"cmdAddItem", "cmdDeleteItem", "cmdMarkAllAvailable", "cmdSave",
                                 "cmdImportItems", "cmdExportItems", "cmdClose"})
            QVERIFY2(button(name), name);
    }

    void editsMadeInPlaceAreSavedToTheFile()
    {
        // Latte and Tea start sold out, so Mark All Available has two marks to clear before
        // Muffin's is set.
        store({item("Latte", "3.20", true), item("Tea", "2.00", true), item("Muffin", "2.40")});
        // Under de_DE a decimal comma is accepted, so "3,50" typed below is stored as "3.50".
        QVERIFY(open("de_DE"));

        QVERIFY(type(rowOf("Latte"), Column::Price, "3,50"));
        QVERIFY(type(rowOf("Tea"), Column::Name, "Green Tea"));
        // Clears every sold-out mark; toggling Muffin afterwards leaves Muffin as the only item
        // sold out in the expected list.
        click("cmdMarkAllAvailable");
        toggle(rowOf("Muffin"), Column::SoldOut);
        click("cmdAddItem");
        // The added item is the last row of the view.
        const int added = table->model()->rowCount() - 1;
        QVERIFY2(table->indexWidget(table->model()->index(added, Column::Name)),
                 "a new item's name is edited at once");
        QVERIFY(type(added, Column::Name, "Scone"));
        QVERIFY(type(added, Column::Price, "2.75"));
        QVERIFY(type(added, Column::Calories, "310"));

        // Shown in the locale's form, kept plainly.
        QVERIFY2(shown(rowOf("Latte"), Column::Price).contains("3,50"),
                 qPrintable(shown(rowOf("Latte"), Column::Price)));
        QVERIFY(window->hasUnsavedChanges());
        click("cmdSave");

        // A good save tells nothing.
        QCOMPARE(messageTitles(), QStringList());
        QVERIFY(!window->hasUnsavedChanges());
        MenuItem scone = item("Scone", "2.75");
        scone.calories = "310";
        // Expected in name order, with Tea renamed, the price stored with a point, Muffin alone
        // sold out and Scone carrying its calories.
        const QList<MenuItem> expected{item("Green Tea", "2.00"), item("Latte", "3.50"),
                                       item("Muffin", "2.40", true), scone};
        QCOMPARE(stored(), expected);
        // What another program reads from the file.
        install->closeDb();
        // Closing the install's connection first makes this a fresh reader of the file, showing
        // what was committed.
        const auto other = BoardDatabase::open(install->folder());
        QCOMPARE(MenuItemStore::readAll(*other), expected);
    }

    // Each stored price has a form the view may show differently: more decimals than displayed, a
    // thousands-sized amount, or no decimals.
    void aPriceEditedWithoutChangeStaysAsStored_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("price");
        QTest::newRow("more decimals than shown, en_US") << "en_US"
                                                         << "0.995";
        QTest::newRow("more decimals than shown, de_DE") << "de_DE"
                                                         << "2.675";
        QTest::newRow("thousands, de_DE") << "de_DE"
                                          << "1234.5";
        QTest::newRow("no decimals, es_CO") << "es_CO"
                                            << "11000";
    }

    // Opening the price editor and pressing Return without typing must not count as an edit; if it
    // did, the text taken back from the display, say for "0.995", could differ from what was
    // stored.
    void aPriceEditedWithoutChangeStaysAsStored()
    {
        QFETCH(QString, locale);
        QFETCH(QString, price);
        store({item("Latte", price)});
        QVERIFY(open(locale));
        const QModelIndex cell = table->model()->index(0, Column::Price);
        table->setCurrentIndex(cell);
        table->edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(table->indexWidget(cell));
        QVERIFY(editor);
        // Commits the editor with the text the view put into it.
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(!window->hasUnsavedChanges());
        click("cmdSave");
        // The stored text must be exactly as before, digit for digit.
        QCOMPARE(stored().value(0).price, price);
    }

    // "named" is a substring the message must contain; rows are counted from 1 in stored order, so
    // Latte is row 1 and Tea row 2, and an empty name leaves the quoted name out.
    void aBadValueNamesItsRowAndFieldAndNothingIsLost_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("named");
        QTest::newRow("a price that is no amount, told as the import tells it")
            << "Tea" << int(Column::Price) << "2,5x"
            << "Row 2 (\"Tea\"): Price must be an amount such as 3.50 or $3.50, with at most "
               "three decimals.";
        QTest::newRow("calories that are not digits")
            << "Latte" << int(Column::Calories) << "120 kcal"
            << "Row 1 (\"Latte\"): Calories";
        QTest::newRow("a name with a brace") << "Tea" << int(Column::Name) << "Tea {large}"
                                             << "Row 2 (\"Tea {large}\"): Name";
        QTest::newRow("an empty name") << "Tea" << int(Column::Name) << ""
                                       << "Row 2: Name";
        QTest::newRow("a planned moment that is no moment")
            << "Latte" << int(Column::PlannedFrom) << "next week"
            << "Row 1 (\"Latte\"): Planned From";
        // The name check ignores letter case: "LATTE" clashes with Latte in row 1.
        QTest::newRow("a name another row has, in other letters")
            << "Tea" << int(Column::Name) << "LATTE"
            << "Row 2 (\"LATTE\"): Name must differ from that of row 1";
    }

    void aBadValueNamesItsRowAndFieldAndNothingIsLost()
    {
        QFETCH(QString, item);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, named);
        MenuItem latte = ::item("Latte", "3.20");
        // A planned next price gives the Planned From column a value to be edited in the
        // bad-moment row.
        latte.nextPrice = "3.40";
        latte.nextPriceFrom = "2026-05-01 06:00";
        store({latte, ::item("Tea", "2.00")});
        // Snapshot of the file before any edit; the refused save must leave it exactly so.
        const QList<MenuItem> before = stored();
        QVERIFY(open());
        const int row = rowOf(item);
        // Another good edit must survive the refusal too.
        QVERIFY(type(rowOf("Latte"), Column::Allergens, "milk"));
        QVERIFY(type(row, Column(column), typed));
        // The filter must not hide the row the message is about.
        window->findChild<QLineEdit*>("txtFilter")->setText("zzz");

        // Collects the log lines written while the refused save runs.
        LogCapture log;
        click("cmdSave");

        QCOMPARE(messageTitles(), QStringList{"Items Not Saved"});
        QVERIFY2(prompts.messages[0].text.contains(named), qPrintable(prompts.messages[0].text));
        // A refusal writes nothing, not even the good allergens edit.
        QCOMPARE(stored(), before);
        QVERIFY(window->hasUnsavedChanges());
        // The current cell moves to the refused field so a person can correct it at once.
        QCOMPARE(table->currentIndex().row(), row);
        QCOMPARE(table->currentIndex().column(), column);
        // The edit role still holds the typed text: the bad value is kept for correction, not
        // reverted.
        QCOMPARE(table->model()->index(row, column).data(Qt::EditRole).toString(), typed);
        // Row 0 exists again and is Latte, so the filter no longer hides rows, and the good edit
        // is still there.
        QCOMPARE(shown(0, Column::Allergens), QString("milk"));
    }

    // In the third row the rename is unsaved when the delete is asked for, so the question still
    // names the stored "Latte".
    void deletingAnItemInUseNamesTheSlidesAndAsks_data()
    {
        QTest::addColumn<QString>("renamedTo");
        QTest::addColumn<Prompts::Answer>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("No keeps it") << "" << Prompts::Answer::No << QStringList{"Latte"};
        QTest::newRow("Yes deletes it") << "" << Prompts::Answer::Yes << QStringList{};
        QTest::newRow("renamed first, it still asks: the slides use the stored name")
            << "Cafe Latte" << Prompts::Answer::Yes << QStringList{};
    }

    void deletingAnItemInUseNamesTheSlidesAndAsks()
    {
        QFETCH(QString, renamedTo);
        QFETCH(Prompts::Answer, answer);
        QFETCH(QStringList, left);
        storeLatteUsedOnTwoSlides();
        QVERIFY(open());
        QCOMPARE(shown(rowOf("Latte"), Column::UsedOn), QString("Breakfast, Coffee Bar"));

        // An item no slide uses goes without a question.
        table->setCurrentIndex(table->model()->index(rowOf("Tea"), Column::Price));
        click("cmdDeleteItem");
        // Deleting Tea asked nothing.
        QCOMPARE(prompts.messages.size(), 0);
        // Latte's row is taken after Tea's row has gone.
        const int latte = rowOf("Latte");
        if (!renamedTo.isEmpty())
            QVERIFY(type(latte, Column::Name, renamedTo));
        table->setCurrentIndex(table->model()->index(latte, Column::Price));
        // Queued before the click, since the question is asked during the click.
        prompts.answers.enqueue(answer);
        click("cmdDeleteItem");

        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].text,
                 QString("\"Latte\" is used on: Breakfast, Coffee Bar. Delete it anyway?"));
        QCOMPARE(prompts.messages[0].buttons, Prompts::Buttons::YesNo);
        // Saving asks nothing more: the question was already answered when the item was deleted.
        click("cmdSave");
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(storedNames(), left);
    }

    void renamingAnItemInUseAsksBeforeSaving_data()
    {
        // Each "rename" value holds two names, the stored one and the new one.
        QTest::addColumn<QStringList>("rename"); // from, to
        QTest::addColumn<QString>("added");
        QTest::addColumn<Prompts::Answer>("answer");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QStringList>("storedAfter");

        const QStringList toCafe{"Latte", "Cafe Latte"};
        QTest::newRow("No writes nothing and keeps the rename in the table")
            << toCafe << "" << Prompts::Answer::No << true << QStringList{"Latte", "Tea"};
        QTest::newRow("Yes saves it")
            << toCafe << "" << Prompts::Answer::Yes << true << QStringList{"Cafe Latte", "Tea"};
        // Only the letter case changes, so the slides' references still match and nothing is
        // asked.
        QTest::newRow("another letter case still matches the slides")
            << QStringList{"Latte", "LATTE"} << "" << Prompts::Answer::No << false
            << QStringList{"LATTE", "Tea"};
        QTest::newRow("an item no slide uses")
            << QStringList{"Tea", "Green Tea"} << "" << Prompts::Answer::No << false
            << QStringList{"Green Tea", "Latte"};
        // The new item takes the name the slides refer to, so nothing they show is lost and
        // nothing is asked, though Latte becomes Cafe Latte.
        QTest::newRow("a new item takes the old name the slides use")
            << toCafe << "latte" << Prompts::Answer::No << false
            << QStringList{"Cafe Latte", "latte", "Tea"};
    }

    // A rename that leaves slides pointing at a name no item has is asked about only at save;
    // answering No writes nothing and keeps the rename pending.
    void renamingAnItemInUseAsksBeforeSaving()
    {
        QFETCH(QStringList, rename);
        QFETCH(QString, added);
        QFETCH(Prompts::Answer, answer);
        QFETCH(bool, asks);
        QFETCH(QStringList, storedAfter);
        const QString renamed = rename[0];
        const QString renamedTo = rename[1];
        storeLatteUsedOnTwoSlides();
        QVERIFY(open());
        const int row = rowOf(renamed);
        QVERIFY(type(row, Column::Name, renamedTo));
        if (!added.isEmpty()) {
            click("cmdAddItem");
            QVERIFY(type(table->model()->rowCount() - 1, Column::Name, added));
        }
        // Until it is saved the rename changes nothing the slides show.
        QCOMPARE(shown(rowOf(renamedTo), Column::UsedOn),
                 renamed == "Latte" ? QString("Breakfast, Coffee Bar") : QString());
        // Queued even when no question comes; an answer left unused is harmless.
        prompts.answers.enqueue(answer);

        click("cmdSave");

        // Every message must be a yes/no Rename Item question; the expected list then has one such
        // text or none.
        QStringList questions;
        for (const ScriptedPrompts::Message& m : prompts.messages) {
            QCOMPARE(m.title, QString("Rename Item"));
            QCOMPARE(m.buttons, Prompts::Buttons::YesNo);
            questions << m.text;
        }
        QCOMPARE(questions, asks ? QStringList{"\"Latte\" is used on: Breakfast, Coffee Bar. "
                                               "Those slides will show {Latte} as typed until "
                                               "they refer to \"Cafe Latte\". Rename it anyway?"}
                                 : QStringList());
        QCOMPARE(storedNames(), storedAfter);
        // The edits stay pending only when the question was asked and answered No.
        const bool kept = asks && answer == Prompts::Answer::No;
        QCOMPARE(window->hasUnsavedChanges(), kept);
        if (kept)
            QCOMPARE(shown(row, Column::Name), renamedTo);
        // The slides' texts are left as they were written.
        QCOMPARE(MenuItemStore::slidesUsing(install->db()).value(MenuItem::key("Latte")),
                 (QStringList{"Breakfast", "Coffee Bar"}));
    }

    // Opened with impatient so that the locked save fails at once instead of waiting out the usual
    // timeout.
    void aLockedDatabaseKeepsTheEditsForAnotherTry()
    {
        store({item("Latte", "3.20")});
        QVERIFY(open("en_US", impatient));
        QVERIFY(type(0, Column::Price, "3.80"));
        click("cmdAddItem");
        QVERIFY(type(1, Column::Name, "Scone"));
        // Another program is writing.
        install->db().run("BEGIN IMMEDIATE");

        LogCapture log;
        click("cmdSave");

        // One critical message, and one log line under the database category, both saying the
        // items were not saved.
        QCOMPARE(messageTitles(), QStringList{"Items Not Saved"});
        QCOMPARE(prompts.messages[0].icon, Prompts::Icon::Critical);
        QVERIFY2(prompts.messages[0].text.contains("not saved"),
                 qPrintable(prompts.messages[0].text));
        const QStringList logged = log.linesOf("brevix.db");
        QVERIFY2(logged.size() == 1 && logged[0].contains("not saved"),
                 qPrintable(logged.join('\n')));
        // The table keeps both pending edits, shown in en_US form.
        QCOMPARE(shown(0, Column::Price), QString("$3.80"));
        QCOMPARE(shown(1, Column::Name), QString("Scone"));
        QVERIFY(window->hasUnsavedChanges());

        // Releases the write lock taken above; the stored list still holds only the original
        // Latte, since the failed save wrote nothing.
        install->db().run("ROLLBACK");
        QCOMPARE(stored(), QList<MenuItem>{item("Latte", "3.20")});
        // The same pending edits are saved on a second try; Scone was given no price, so it is
        // stored with an empty one.
        click("cmdSave");
        QCOMPARE(stored(), (QList<MenuItem>{item("Latte", "3.80"), item("Scone", "")}));
    }

    // The close question offers Save, Discard and Cancel, answered here as Yes, No and Cancel.
    void closingWithUnsavedEditsAsks_data()
    {
        QTest::addColumn<Prompts::Answer>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("storedPrice");
        QTest::newRow("Save") << Prompts::Answer::Yes << true << "3.80";
        QTest::newRow("Discard") << Prompts::Answer::No << true << "3.20";
        QTest::newRow("Cancel") << Prompts::Answer::Cancel << false << "3.20";
    }

    void closingWithUnsavedEditsAsks()
    {
        QFETCH(Prompts::Answer, answer);
        QFETCH(bool, closes);
        QFETCH(QString, storedPrice);
        store({item("Latte", "3.20")});
        QVERIFY(open());
        QVERIFY(type(0, Column::Price, "3.80"));
        prompts.answers.enqueue(answer);

        click("cmdClose");

        QCOMPARE(messageTitles(), QStringList{"Unsaved Changes"});
        QCOMPARE(prompts.messages[0].buttons, Prompts::Buttons::SaveDiscardCancel);
        // Save and Discard close the window; Cancel leaves it open with the edit still pending and
        // the file untouched.
        QCOMPARE(window->isVisible(), !closes);
        QCOMPARE(stored().value(0).price, storedPrice);
        // Left open, the edit is still there.
        QCOMPARE(window->hasUnsavedChanges(), !closes);
    }

    void closingWhileACellIsEditedCountsThatEdit()
    {
        store({item("Latte", "3.20")});
        QVERIFY(open());
        const QModelIndex cell = table->model()->index(0, Column::Price);
        table->setCurrentIndex(cell);
        table->edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(table->indexWidget(cell));
        QVERIFY(editor);
        // The text is set but not committed with Return, so the edit lives only in the open
        // editor.
        editor->setText("3.90");
        prompts.answers.enqueue(Prompts::Answer::Yes);

        // As the window's own close button does: no focus moves first.
        window->close();

        QCOMPARE(messageTitles(), QStringList{"Unsaved Changes"});
        QVERIFY(!window->isVisible());
        // The uncommitted editor text reached the file, so closing must take the open editor's
        // value before deciding whether anything is unsaved.
        QCOMPARE(stored().value(0).price, QString("3.90"));
    }

    void closingWithoutEditsAsksNothing()
    {
        store({item("Latte", "3.20")});
        QVERIFY(open());
        click("cmdClose");
        QVERIFY(!window->isVisible());
        QCOMPARE(prompts.messages.size(), 0);
    }

    // "item 99" matches Item 99 and Item 990 to 999, which makes 11 rows; "ITEM 1000" shows that
    // matching ignores letter case.
    void aThousandItemsOpenAndFilterByName_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("rows");
        QTest::newRow("none") << "" << 1000;
        QTest::newRow("part of a name") << "item 99" << 11;
        QTest::newRow("other letter case") << "ITEM 1000" << 1;
        QTest::newRow("no match") << "scone" << 0;
    }

    void aThousandItemsOpenAndFilterByName()
    {
        QFETCH(QString, filter);
        QFETCH(int, rows);
        QList<MenuItem> items;
        for (int i = 1; i <= 1000; ++i)
            items << item(QString("Item %1").arg(i), QString("%1.50").arg(i));
        store(items);
        QVERIFY(open());
        QCOMPARE(table->model()->rowCount(), 1000);
        window->findChild<QLineEdit*>("txtFilter")->setText(filter);
        QCOMPARE(table->model()->rowCount(), rows);
        // Neither opening nor filtering a thousand rows asks or tells anything.
        QCOMPARE(prompts.messages.size(), 0);
    }

    void importShowsWhatItWillDoAndAppliesOnlyWhenAgreed_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Prompts::Answer>("answer");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("told");
        // A spreadsheet's own file: byte-order mark, semicolons, the shop's decimal comma.
        const QByteArray sheet = "\xEF\xBB\xBFName;Price;Sold Out\r\nLatte;3,80;no\r\n"
                                 "Scone;\"2,25\";yes\r\n";
        // Agreed: Latte's price changes to 3.80, Scone is added sold out, and Tea, absent from the
        // file, is left stored and is not counted as unchanged.
        QTest::newRow("agreed") << sheet << Prompts::Answer::Ok
                                << QStringList{"Latte=3.80", "Scone=2.25!", "Tea=2.00"}
                                << "Added (1): Scone\nChanged (1): Latte (Price)\nUnchanged: 0";
        // Cancelled: the preview still tells what would be added, but nothing is applied.
        QTest::newRow("cancelled") << sheet << Prompts::Answer::Cancel
                                   << QStringList{"Latte=3.50", "Tea=2.00"} << "Added (1): Scone";
        QTest::newRow("a refused row changes nothing")
            << QByteArray("Name;Price\nLatte;3,80\nScone;cheap\n") << Prompts::Answer::Ok
            << QStringList{"Latte=3.50", "Tea=2.00"} << "line 3: Price";
    }

    void importShowsWhatItWillDoAndAppliesOnlyWhenAgreed()
    {
        QFETCH(QByteArray, file);
        QFETCH(Prompts::Answer, answer);
        QFETCH(QStringList, expected);
        QFETCH(QString, told);
        store({item("Latte", "3.50"), item("Tea", "2.00")});
        // The folder lives until the end of the test, so the file can be read when Import runs.
        QTemporaryDir folder;
        QFile csv(folder.filePath("prices.csv"));
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write(file);
        csv.close();
        QVERIFY(open(QStringLiteral("de_DE")));
        // The file choice is queued for the open-file question Import asks before its preview.
        prompts.fileChoices.enqueue({csv.fileName()});
        prompts.answers.enqueue(answer);
        click("cmdImportItems");

        // Exactly one message: either the preview that takes the answer or the refusal.
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY2(prompts.messages.first().text.contains(told),
                 qPrintable(prompts.messages.first().text));
        QStringList items;
        for (const MenuItem& one : stored())
            items << one.name + '=' + one.price + (one.soldOut ? "!" : "");
        QCOMPARE(items, expected);
        // The table shows what is stored.
        QCOMPARE(table->model()->rowCount(), expected.size());
    }

    // The names carry a comma and double quotes, so the export must quote and escape them for
    // Import to read the same names back.
    void exportWritesWhatImportReadsBack()
    {
        store({item("Latte, large", "3.50"), item("Tea \"Earl Grey\"", "2.00", true)});
        QVERIFY(open());
        QTemporaryDir folder;
        const QString file = folder.filePath("out.csv");
        prompts.fileChoices.enqueue({file});
        click("cmdExportItems");
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // Fields holding a comma or quotes are wrapped in quotes, inner quotes are doubled, empty
        // calories and allergens stay empty, sold out is written Yes or No, and lines end in CR
        // LF.
        QCOMPARE(written.readAll(), "Name,Price,Calories,Allergens,Sold Out\r\n"
                                    "\"Latte, large\",3.50,,,No\r\n"
                                    "\"Tea \"\"Earl Grey\"\"\",2.00,,,Yes\r\n");
        // Reading the exported file back finds every item as stored, so the report says there is
        // no change.
        prompts.fileChoices.enqueue({file});
        click("cmdImportItems");
        QCOMPARE(prompts.messages.last().title, "Import Items");
        QVERIFY(prompts.messages.last().text.contains("no change"));
    }
};

QTEST_MAIN(TestMenuItemsWindow)
#include "tst_menuitemswindow.moc"
