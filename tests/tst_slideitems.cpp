/*
 * Drives the slide editor window through SlideManagerFixture to check how stored menu items reach
 * a slide. ItemNameCompleter::typedName picks out the partial name after an open brace. The
 * completer popup lists the stored names and inserts the chosen one. The preview prints stored
 * prices in place of references. Update asks before saving references that match no item. Each
 * test seeds the database through MenuItemStore and BoardQueries before open(), then reads results
 * back through the completer, the preview surface's printed texts, the scripted prompts and the
 * stored slide fields.
 */
#include "BoardQueries.h"
#include "ItemNameCompleter.h"
#include "LimitedTextEdit.h"
#include "MenuItemStore.h"
#include "SlideManagerFixture.h"
#include "SlidePreview.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The menu's items in the slide editor: names offered as a reference is typed, prices in the
// preview, and a question before a slide that refers to no item is saved.
class TestSlideItems : public SlideManagerFixture
{
    Q_OBJECT

    void addItem(const QString& name, const QString& price)
    {
        MenuItem item;
        item.name = name;
        item.price = price;
        // Each call saves one item under an empty key, while the price test saves under the name
        // "Latte" and expects that item's price to change.
        MenuItemStore::save(install->db(), {{QString(), item}});
    }

    void addMenu()
    {
        // The locale is set with the items because the preview tests expect prices in that form,
        // e.g. 3.80 printed as $3.80.
        BoardQueries::writeProperty(install->db(), "PriceLocale", "en_US");
        addItem("Latte", "3.80");
        addItem("Cappuccino", "3.95");
        // This name has a non-ASCII letter. The brace test expects it listed before Cappuccino,
        // and the preview test refers to it in lower case with a trailing blank.
        addItem("Caffè Mocha", "4.25");
        addItem("Flat White", "4.25");
    }

    QStringList offered() const
    {
        QStringList names;
        QCompleter* completer = window->findChild<ItemNameCompleter*>()->completer();
        // Steps the completer's current row over every completion, so the result is what the popup
        // offers for the text typed so far, in the completer's own order. As a side effect, the
        // completer's current row moves as it goes.
        for (int row = 0; row < completer->completionCount(); ++row) {
            completer->setCurrentRow(row);
            names << completer->currentCompletion();
        }
        return names;
    }

    // Only a print whose whole text matches counts, so a price inside a longer line does not
    // satisfy a shorter expected string.
    bool printed(const QString& text) const
    {
        for (const PrintedText& print : window->picPreview->surface().printed())
            if (print.text == text)
                return true;
        return false;
    }

    // The window loses the focus to another one and gets it back, as after the Menu Items
    // window was used.
    bool activateAgain()
    {
        // The other window lives on the stack and is destroyed when the method returns, after the
        // editor has been made active again.
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        // Returns false when either switch does not finish within QTest's default wait; the caller
        // turns that into a failure.
        if (!QTest::qWaitForWindowActive(&other))
            return false;
        QApplication::setActiveWindow(window.get());
        return QTest::qWaitForWindowActive(window.get());
    }

private slots:
    // Each row gives an editor text, a cursor position, whether the cursor stands inside an open
    // reference, and the partial name expected there.
    void theNameTypedSoFar_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position"); // -1: the end
        QTest::addColumn<bool>("inReference");
        QTest::addColumn<QString>("typed");
        QTest::newRow("a brace just typed") << "Latte  {" << -1 << true << "";
        QTest::newRow("part of a name") << "Latte  {Lat" << -1 << true << "Lat";
        QTest::newRow("blanks before the name") << "{  Lat" << -1 << true << "Lat";
        // Position 15 falls right after "{Mo" in the second reference, so only "Mo" counts, not
        // the "c" after the cursor.
        QTest::newRow("the cursor inside a reference") << "{Latte} and {Moc}" << 15 << true << "Mo";
        // A doubled brace is a literal brace and opens no reference.
        QTest::newRow("a literal brace") << "Set {{" << -1 << false << "";
        // In "{{{Lat" the first two braces form a literal and the third opens a reference.
        QTest::newRow("a reference after a literal brace") << "{{{Lat" << -1 << true << "Lat";
        QTest::newRow("a closed reference") << "{Latte}" << -1 << false << "";
        // Once a colon follows the name, no name is being typed any more.
        QTest::newRow("after the colon") << "{Latte:kc" << -1 << false << "";
        // A reference does not run across a line break, so the brace on the first line does not
        // count for "Tea".
        QTest::newRow("a brace on the line above") << "{Latte\nTea" << -1 << false << "";
        QTest::newRow("no brace") << "Latte 3.80" << -1 << false << "";
        // Position 3 lies inside "Latte", before the brace, so no reference is open there.
        QTest::newRow("before the brace") << "Latte {" << 3 << false << "";
    }

    void theNameTypedSoFar()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(bool, inReference);
        QFETCH(QString, typed);
        const auto found =
            ItemNameCompleter::typedName(text, position < 0 ? int(text.size()) : position);
        QCOMPARE(found.has_value(), inReference);
        if (found)
            QCOMPARE(*found, typed);
    }

    // Each row names a box, the text put there before the brace, and the whole text expected once
    // Cappuccino is chosen.
    void typingABraceOffersTheItemNames_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the header") << "Text3"
                                    << "Coffee "
                                    << "Coffee {Cappuccino}";
        // The brace goes on the body's second line, after a CR LF, and the first line must come
        // through unchanged.
        QTest::newRow("a body's second line") << "Text10"
                                              << "Hot drinks\r\nCoffee "
                                              << "Hot drinks\r\nCoffee {Cappuccino}";
        QTest::newRow("the footer") << "Text13"
                                    << "Try a "
                                    << "Try a {Cappuccino}";
    }

    void typingABraceOffersTheItemNames()
    {
        QFETCH(QString, box);
        QFETCH(QString, before);
        QFETCH(QString, expected);
        addMenu();
        install->addSlide("A", {{"SlideType", "Split Double"}});
        QVERIFY(open());
        QWidget* edit = c().control(box);
        QVERIFY(focusOn(edit));
        c().setText(box, before);
        // Only the body box is a LimitedTextEdit. Its cursor is moved to the end so that the brace
        // follows the text already set, as the expected values require.
        if (auto* body = qobject_cast<LimitedTextEdit*>(edit))
            body->moveCursor(QTextCursor::End);
        QTest::keyClicks(edit, "{");
        QAbstractItemView* popup = window->findChild<ItemNameCompleter*>()->completer()->popup();
        // QTRY_VERIFY polls, so the test still passes if the popup opens later through the event
        // loop.
        QTRY_VERIFY(popup->isVisible());
        // With only a brace typed, all four stored names are offered, and Caffè Mocha comes before
        // Cappuccino.
        QCOMPARE(offered(), QStringList({"Caffè Mocha", "Cappuccino", "Flat White", "Latte"}));

        // "pu" sits in the middle of Cappuccino, so names are matched anywhere in them, not only
        // at their start.
        QTest::keyClicks(edit, "pu");
        QCOMPARE(offered(), QStringList{"Cappuccino"});
        // Return goes to the popup and takes the choice. The typed part is replaced by the name
        // and the reference is closed, giving "{Cappuccino}".
        QTest::keyClick(popup, Qt::Key_Return);
        QVERIFY(!popup->isVisible());
        QCOMPARE(shown(box), expected);
        // Closed: typing on offers nothing.
        QTest::keyClicks(edit, " ");
        QVERIFY(!popup->isVisible());
    }

    void thePreviewShowsThePricesTheBoardWould()
    {
        addMenu();
        // The second reference is in lower case with a blank before the closing brace, yet it is
        // expected to resolve to Caffè Mocha at 4.25.
        install->addSlide("A", {{"Section1BodyText", "Latte  {Latte}\r\nMocha  {caffè mocha }"},
                                {"Section1BodyFontName", "DejaVu Sans"},
                                {"Section1BodyFontSize", "12"}});
        QVERIFY(open());
        // The whole printed body line is compared, so the reference is replaced in place and the
        // blanks before it stay.
        QTRY_VERIFY(printed("Latte  $3.80"));
        QVERIFY(printed("Mocha  $4.25"));

        // Changed elsewhere: shown once the editor is back in use.
        MenuItem latte;
        latte.name = "Latte";
        latte.price = "4.10";
        // The save is keyed by the existing name and made while the editor is open, so only a
        // reread can show the new price.
        MenuItemStore::save(install->db(), {{"Latte", latte}});
        QVERIFY(activateAgain());
        // QTRY_VERIFY waits until the preview has been redrawn with the price read again.
        QTRY_VERIFY(printed("Latte  $4.10"));
    }

    // answers are queued replies for the scripted prompts. saved tells whether both fields reach
    // the database.
    void updateAsksBeforeSavingReferencesToNoItem_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QList<Prompts::Answer>>("answers");
        QTest::addColumn<QString>("unknown"); // as the question names them; empty: not asked
        QTest::addColumn<bool>("saved");
        const QList<Prompts::Answer> saveAnyway{Prompts::Answer::Ok};
        const QList<Prompts::Answer> cancel{Prompts::Answer::Cancel};
        // Letter case and blanks are ignored, text after a colon is not part of the name, and
        // "{{Tea}}" is a literal. So nothing is asked and the queued Cancel is never used.
        QTest::newRow("every item exists, in any letter case and with blanks")
            << "Latte {latte}"
            << "{ Flat White }\r\n{Cappuccino:kcal} {{Tea}}" << cancel << "" << true;
        // Chai appears twice, once as "chai", but is named once in the question. Mocha is unknown
        // because the stored item is Caffè Mocha.
        QTest::newRow("Save Anyway saves")
            << "Latte {Latte}"
            << "{Chai}\r\n{Mocha} and {chai}" << saveAnyway << "Chai, Mocha" << true;
        // The unknown name is in the header with text after a colon. Cancel leaves both stored
        // fields at their earlier values.
        QTest::newRow("Cancel keeps editing") << "{Matcha:allergens}"
                                              << "{Latte}" << cancel << "Matcha" << false;
    }

    void updateAsksBeforeSavingReferencesToNoItem()
    {
        QFETCH(QString, header);
        QFETCH(QString, body);
        QFETCH(QList<Prompts::Answer>, answers);
        QFETCH(QString, unknown);
        QFETCH(bool, saved);
        addMenu();
        const qint64 id = install->addSlide("A");
        QVERIFY(open());
        c().Text3->setText(header);
        c().setText("Text10", body);
        // The answers must be queued before Update is clicked, as the prompts consume them while
        // the click runs.
        prompts->answers.append(answers);
        click(c().Command3);

        QStringList titles;
        if (!unknown.isEmpty()) {
            // The unknown-items question must be the first message shown.
            const ScriptedPrompts::Message& question = prompts->messages.first();
            QCOMPARE(question.title, QString("Unknown Items"));
            // The names must appear between ": " and ".", e.g. ": Chai, Mocha.".
            QVERIFY2(question.text.contains(": " + unknown + "."), qPrintable(question.text));
            QCOMPARE(question.icon, Prompts::Icon::Exclamation);
            QCOMPARE(question.buttons, Prompts::Buttons::OkCancel);
            QCOMPARE(question.captions, QStringList({"Save Anyway", "Cancel"}));
            titles << "Unknown Items";
        }
        if (saved)
            titles << "Update Complete";
        QCOMPARE(messageTitles(), titles);
        // When nothing is saved, the fields keep the values addSlide("A") stored: "Header A" and
        // "Body".
        QCOMPARE(stored(id, "CompanyNameHeaderText").toString(), saved ? header : "Header A");
        QCOMPARE(stored(id, "Section1BodyText").toString(), saved ? body : "Body");
        // Nothing typed is lost either way.
        QCOMPARE(shown("Text3"), header);
        QCOMPARE(shown("Text10"), body);
    }
};

// QTEST_MAIN builds the application and runs every private slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestSlideItems)
#include "tst_slideitems.moc"
