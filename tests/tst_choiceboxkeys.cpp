/*
 * Sends single key presses to an editable QComboBox guarded by ChoiceBoxKeys, then checks the text
 * left in the box and the message shown through ScriptedPrompts. Each row names the starting text,
 * the key with its modifiers and delivered text, whether the text is selected first, and the
 * expected outcome.
 */
#include "ChoiceBoxKeys.h"
#include "ScriptedPrompts.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

// A choice box takes values from its list only: what the keyboard would type or erase is
// refused with a message and leaves the shown value whole, so it can still be saved and drawn.
class TestChoiceBoxKeys : public QObject
{
    Q_OBJECT

private slots:
    void keys_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("keyText"); // what the keyboard delivers with the key
        QTest::addColumn<bool>("selected");   // the whole text is selected beforehand
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("refused");
        // Modifiers are kept as plain int in the data table, and keys() casts them back to
        // Qt::KeyboardModifiers.
        const int none = int(Qt::NoModifier);
        const int alt = int(Qt::AltModifier);
        const int ctrl = int(Qt::ControlModifier);
        QTest::newRow("a letter leaves the value whole")
            << "True" << int(Qt::Key_A) << none << "a" << false << "True" << true;
        QTest::newRow("Alt and a letter leave the value whole")
            << "True" << int(Qt::Key_F) << alt << "f" << false << "True" << true;
        QTest::newRow("Alt and a letter leave a selected value whole")
            << "True" << int(Qt::Key_F) << alt << "f" << true << "True" << true;
        QTest::newRow("Meta and a letter leave the value whole")
            << "False" << int(Qt::Key_E) << int(Qt::MetaModifier) << "e" << false << "False"
            << true;
        // Value "40" is not in the list, yet a typed digit must still leave it whole, even when it
        // is selected.
        QTest::newRow("a digit leaves a number whole")
            << "40" << int(Qt::Key_5) << none << "5" << true << "40" << true;
        QTest::newRow("Backspace erases nothing")
            << "40" << int(Qt::Key_Backspace) << none << "\b" << false << "40" << true;
        QTest::newRow("Backspace erases no selection")
            << "40" << int(Qt::Key_Backspace) << none << "\b" << true << "40" << true;
        QTest::newRow("Ctrl and Backspace erase no word")
            << "Split Double" << int(Qt::Key_Backspace) << ctrl << "" << false << "Split Double"
            << true;
        QTest::newRow("Delete erases no selection")
            << "Single" << int(Qt::Key_Delete) << none << "\x7f" << true << "Single" << true;
        // The clipboard holds "2" and the cursor sits after "1", so a paste is expected to give
        // "12" and no message.
        QTest::newRow("pasting with Ctrl+V passes")
            << "1" << int(Qt::Key_V) << ctrl << "\x16" << false << "12" << false;
        QTest::newRow("Escape passes")
            << "1" << int(Qt::Key_Escape) << none << "\x1b" << false << "1" << false;
    }

    void keys()
    {
        QFETCH(QString, shown);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, keyText);
        QFETCH(bool, selected);
        QFETCH(QString, after);
        QFETCH(bool, refused);
        ScriptedPrompts prompts;
        ChoiceBoxKeys keys(prompts);
        QComboBox box;
        box.setEditable(true);
        box.addItems({"True", "False"});
        box.setEditText(shown);
        keys.guard(&box);
        box.show();
        box.activateWindow();
        box.setFocus();
        // Keys reach the line edit only once the window is active and focused.
        QVERIFY(QTest::qWaitForWindowActive(&box));
        // Either the whole text is selected, or the cursor is moved to the end with nothing
        // selected.
        if (selected)
            box.lineEdit()->selectAll();
        else
            box.lineEdit()->end(false);
        QApplication::clipboard()->setText("2");

        // The delivered text is passed explicitly because the guard judges a key by what the
        // keyboard would type, such as "\b" for Backspace.
        QTest::sendKeyEvent(QTest::Click, &box, Qt::Key(key), keyText,
                            Qt::KeyboardModifiers(modifiers));

        QCOMPARE(box.currentText(), after);
        if (!refused) {
            QVERIFY(prompts.messages.isEmpty());
            return;
        }
        // A refused key must produce exactly one message.
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].text,
                 QString("You can't type here. You can only select from the list."));
        QCOMPARE(prompts.messages[0].title, QString("Error - Can't Type Here"));
    }
};

QTEST_MAIN(TestChoiceBoxKeys)
#include "tst_choiceboxkeys.moc"
