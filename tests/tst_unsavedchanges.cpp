/*
 * Tests what the slide manager window does when the user leaves a slide whose edits are not saved:
 * which ways of leaving ask first, what the question says, and how Save, Discard and Cancel each
 * end. It builds on a fixture that supplies the install, the window, the scripted prompts and
 * helpers such as click, open, shown and stored. Each test queues its answer on prompts->answers
 * before the action that asks, so the reply is ready when the question is put. prompts->messages
 * then records every message shown, in order.
 */
#include "SlideManagerFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QWindow>
#include <QtTest>

// Registers the answer type so that it can be a column in the data-driven tests and be read back
// with QFETCH.
Q_DECLARE_METATYPE(Prompts::Answer)

// Leaving a slide with changes that are not saved: the question, and what each answer does.
class TestUnsavedChanges : public SlideManagerFixture
{
    Q_OBJECT

private slots:
    void leavingAChangedSlideAsksFirst_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<Prompts::Answer>("answer");
        const QList<QPair<const char*, Prompts::Answer>> answers{{"save", Prompts::Answer::Yes},
                                                                 {"discard", Prompts::Answer::No},
                                                                 {"stay", Prompts::Answer::Cancel}};
        // Six ways of leaving times three answers gives eighteen rows, with names such as "next,
        // save".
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
        // The test moves to the second slide, B, so that next, previous and the list each lead to
        // a different slide.
        click(c().cmdMoveNext);
        // The "cancel" way starts from an unsaved new slide rather than an edited one, and
        // Command1 then acts as its Cancel button.
        const bool adding = way == "cancel";
        if (adding) {
            click(c().Command1);
            fillNewSlide("Draft");
        } else {
            c().Text3->setText("Changed");
        }
        prompts->answers.enqueue(answer);
        // Row 2 of the slide list is C, the same slide that next reaches, so both check for C at
        // the end.
        if (way == "next")
            click(c().cmdMoveNext);
        else if (way == "previous")
            click(c().cmdMovePrevious);
        else if (way == "list")
            window->lstSlides->setCurrentIndex(window->lstSlides->model()->index(2, 0));
        else if (way == "new slide" || way == "cancel")
            click(c().Command1);
        else
            window->close(); // what File > Exit does

        // QTRY_VERIFY keeps running the event loop until the question has been recorded.
        QTRY_VERIFY(!prompts->messages.isEmpty());
        QCOMPARE(messageTitles().first(), QString("Unsaved Changes"));
        QCOMPARE(prompts->messages.first().buttons, Prompts::Buttons::SaveDiscardCancel);
        // After Save, the draft is stored or the second slide's header holds the typed text. After
        // Discard or Cancel, the stored data is unchanged.
        const bool saved = answer == Prompts::Answer::Yes;
        if (adding)
            QCOMPARE(storedNames().contains("Draft"), saved);
        else
            QCOMPARE(stored(2, "CompanyNameHeaderText").toString(),
                     saved ? QString("Changed") : QString("Header B"));
        // Cancel keeps the window on the edited slide, with the typed text still in its box.
        if (answer == Prompts::Answer::Cancel) {
            QCOMPARE(shown(adding ? "Text1" : "Text3"), adding ? QString("Draft") : "Changed");
            QVERIFY(window->isVisible());
            return;
        }
        // "new slide" ends in adding mode, where Command1 reads Cancel; "cancel" leaves adding
        // mode, where it reads New Slide.
        if (way == "exit")
            QTRY_VERIFY(!window->isVisible());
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
        // Clearing Text2 breaks a rule on the slide, so the save that Yes asks for is refused.
        c().Text2->clear();
        prompts->answers.enqueue(Prompts::Answer::Yes);
        click(c().cmdMoveNext);
        QCOMPARE(messageTitles().first(), QString("Unsaved Changes"));
        QVERIFY(prompts->messages.size() >= 2); // the rule's own message
        QCOMPARE(shown("Text1"), QString("A"));
        QVERIFY(shown("Text2").isEmpty());
        // The first slide's stored SlideSpeed is still 5 after the refused save.
        QCOMPARE(stored(1, "SlideSpeed").toString(), QString("5"));
    }
    void theQuestionNamesWhatIsUnsaved_data()
    {
        QTest::addColumn<bool>("newSlide");
        QTest::addColumn<QString>("question");
        QTest::newRow("changes to the shown slide")
            << false << "This slide has changes that are not saved. Save them before you go on?";
        QTest::newRow("a new slide")
            << true << "The new slide has not been saved. Save it before you go on?";
    }

    void theQuestionNamesWhatIsUnsaved()
    {
        QFETCH(bool, newSlide);
        QFETCH(QString, question);
        install->addSlide("A");
        install->addSlide("B");
        QVERIFY(open());
        // A new slide is started first, so the same Command1 click then means leaving that unsaved
        // slide.
        if (newSlide)
            click(c().Command1);
        c().Text1->setText("Typed");
        prompts->answers.enqueue(Prompts::Answer::Cancel);
        click(newSlide ? c().Command1 : c().cmdMoveNext);
        // Exactly one entry shows that only the question was shown, with no other message.
        QCOMPARE(messageTexts(), QStringList{question});
    }

    // Whichever close request comes first asks; one that comes while the question is open is
    // turned down with it, and Cancel keeps the window and what was typed.
    void aCloseRequestWhileTheQuestionIsOpenIsRefusedToo_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("File > Exit, then the window manager's close button") << "exit"
                                                                             << "button";
        QTest::newRow("File > Exit, then a log-out") << "exit"
                                                     << "log-out";
        QTest::newRow("the close button, then File > Exit") << "button"
                                                            << "exit";
        QTest::newRow("a log-out, then the close button") << "log-out"
                                                          << "button";
    }

    void aCloseRequestWhileTheQuestionIsOpenIsRefusedToo()
    {
        QFETCH(QString, first);
        QFETCH(QString, meanwhile);
        install->addSlide("A");
        QVERIFY(open());
        c().Text3->setText("Changed");
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        // What each request returns: true when it let the window close.
        const auto request = [this](const QString& way) {
            // close() on the widget is the File > Exit path and closing the window handle stands
            // for a log-out; any other way sends a bare close event, as the window manager's
            // button does.
            if (way == "exit")
                return window->close();
            if (way == "log-out")
                return window->windowHandle()->close();
            QCloseEvent closing;
            QCoreApplication::sendEvent(window->windowHandle(), &closing);
            return closing.isAccepted();
        };
        bool closedMeanwhile = false;
        // whileAsking runs while the first question is open, so the second request arrives before
        // the answer is known.
        prompts->whileAsking = [&] { closedMeanwhile = request(meanwhile); };
        prompts->answers.enqueue(Prompts::Answer::Cancel);
        // The first request returns false, because the window does not close while the answer is
        // still pending.
        QVERIFY(!request(first));
        QTRY_COMPARE(messageTitles(), QStringList{"Unsaved Changes"});
        // The request made meanwhile is refused as well and puts no second question.
        QVERIFY(!closedMeanwhile);
        // A short wait lets any queued second question or deferred close appear before the check
        // is repeated.
        QTest::qWait(20);
        QCOMPARE(messageTitles(), QStringList{"Unsaved Changes"});
        QVERIFY(window->isVisible());
        // The native window must still exist, not just be hidden.
        QVERIFY(window->windowHandle() && window->windowHandle()->handle());
        // lastWindowClosed never fired, so the application was given no reason to quit.
        QCOMPARE(lastClosed.count(), 0);
        QCOMPARE(shown("Text3"), QString("Changed"));

        // The question again on the next request, and Discard closes.
        prompts->answers.enqueue(Prompts::Answer::No);
        request(first);
        QTRY_VERIFY(!window->isVisible());
        // Exactly two questions, one for each first request; the meanwhile requests added none of
        // their own.
        QCOMPARE(messageTitles(), QStringList({"Unsaved Changes", "Unsaved Changes"}));
    }
};

// QTEST_MAIN builds a full QApplication, which the widgets need.
QTEST_MAIN(TestUnsavedChanges)
#include "tst_unsavedchanges.moc"
