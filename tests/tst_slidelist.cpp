/*
 * Drives the slide manager window to check the slide list beside the editor. Its rows follow Save,
 * New and Delete, the position label reads "Slide N of M", and typing in the filter narrows the
 * rows. When the editor holds unsaved changes, a key in the filter first raises the
 * unsaved-changes question through the scripted prompts. The tests then check what the list,
 * editor, filter and database hold after each answer.
 */
#include "SlideManagerFixture.h"

// Registering Prompts::Answer lets it serve as a QTest data column.
Q_DECLARE_METATYPE(Prompts::Answer)

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

// The list beside the editor: its rows, "Slide N of M" and the filter.
class TestSlideList : public SlideManagerFixture
{
    Q_OBJECT

private slots:
    void theListFollowsSaveNewAndDelete()
    {
        // The list's three columns are name, type and the stored display date. Lunch, added with
        // defaults, shows Single and an empty date.
        install->addSlide("Breakfast", {{"SlideType", "Split Double"},
                                        {"SlideHasDateOnlyDate", -1},
                                        {"SlideDisplayOnlyDate", "2026-03-09"}});
        install->addSlide("Lunch");
        QVERIFY(open());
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
        // Command3 saves the edited name, and the first row is renamed to match.
        click(c().Command3);
        QCOMPARE(row(0).first(), QString("Brunch"));

        // Command1 starts a new slide, which fillNewSlide fills before Command3 saves it. It is
        // appended as the third row and selected.
        click(c().Command1);
        fillNewSlide("Dinner");
        click(c().Command3);
        QCOMPARE(list->rowCount(), 3);
        QCOMPARE(row(2).first(), QString("Dinner"));
        QCOMPARE(window->lstSlides->currentIndex().row(), 2);
        QCOMPARE(window->lblSlidePosition->text(), QString("Slide 3 of 3"));

        window->lstSlides->setCurrentIndex(list->index(0, 0));
        QCOMPARE(shown("Text1"), QString("Brunch"));
        // The delete confirmation is answered Yes in advance. After Command2, Lunch moves up and
        // the label reads "Slide 1 of 2".
        prompts->answers.enqueue(Prompts::Answer::Yes);
        click(c().Command2);
        QCOMPARE(list->rowCount(), 2);
        QCOMPARE(row(0).first(), QString("Lunch"));
        QCOMPARE(window->lblSlidePosition->text(), QString("Slide 1 of 2"));

        // The filter ignores letter case, so "DIN" keeps Dinner.
        QTest::keyClicks(window->txtFilter, "DIN");
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(row(0).first(), QString("Dinner"));
    }

    // filter is what the filter box holds after the question. header is what the database holds
    // for Breakfast afterwards.
    void aFilterThatHidesAChangedSlideAsksOnce_data()
    {
        QTest::addColumn<Prompts::Answer>("answer");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("filter"); // after the answer
        QTest::addColumn<QString>("header"); // stored after the answer
        QTest::newRow("stay: list, filter and editor stay as they were")
            << Prompts::Answer::Cancel << QStringList{"Unsaved Changes"} << ""
            << "Header Breakfast";
        QTest::newRow("discard: the filter applies")
            << Prompts::Answer::No << QStringList{"Unsaved Changes"} << "n"
            << "Header Breakfast";
        QTest::newRow("save: the filter applies")
            << Prompts::Answer::Yes << QStringList{"Unsaved Changes", "Update Complete"} << "n"
            << "Changed";
    }

    void aFilterThatHidesAChangedSlideAsksOnce()
    {
        QFETCH(Prompts::Answer, answer);
        QFETCH(QStringList, titles);
        QFETCH(QString, filter);
        QFETCH(QString, header);
        const qint64 id = install->addSlide("Breakfast");
        install->addSlide("Dinner");
        install->addSlide("Lunch");
        QVERIFY(open());
        QAbstractItemModel* list = window->lstSlides->model();
        // An unsaved header change to Breakfast, the first slide, which the filter "n" would hide.
        c().Text3->setText("Changed");
        QVERIFY(focusOn(window->txtFilter));
        QString highlightedWhileAsking;
        int rowsWhileAsking = 0;
        // Runs while the question is up and records that the list is still unfiltered, with
        // Breakfast still selected.
        prompts->whileAsking = [&] {
            highlightedWhileAsking = window->lstSlides->currentIndex().data().toString();
            rowsWhileAsking = list->rowCount();
        };
        prompts->answers.enqueue(answer);
        QTest::keyClick(window->txtFilter, Qt::Key_N); // "Breakfast" has no n

        QCOMPARE(messageTitles(), titles);
        QCOMPARE(highlightedWhileAsking, QString("Breakfast"));
        QCOMPARE(rowsWhileAsking, 3);
        QCOMPARE(window->txtFilter->text(), filter);
        QCOMPARE(stored(id, "CompanyNameHeaderText").toString(), header);
        // For every answer, the focus returns to the filter box.
        QVERIFY(hasFocus(window->txtFilter));
        // Only on Cancel do the list and editor stay as they were, so only then are they checked
        // further.
        if (answer != Prompts::Answer::Cancel)
            return;
        QCOMPARE(list->rowCount(), 3);
        QCOMPARE(window->lstSlides->currentIndex().data().toString(), QString("Breakfast"));
        QCOMPARE(shown("Text1"), QString("Breakfast"));
        QCOMPARE(shown("Text3"), QString("Changed"));
    }

    void keysTypedAfterTheFiltersQuestionReachTheFilter()
    {
        install->addSlide("Breakfast");
        install->addSlide("Lunch");
        QVERIFY(open());
        c().Text3->setText("Changed");
        QVERIFY(focusOn(window->txtFilter));
        prompts->answers.enqueue(Prompts::Answer::Yes);
        // "l" would hide Breakfast, so the change is asked about, and the Yes saves it.
        QTest::keyClick(window->txtFilter, Qt::Key_L);
        QCOMPARE(messageTitles(), QStringList({"Unsaved Changes", "Update Complete"}));
        // The keys go to whichever widget has the focus, and the result reads "lun" only if that
        // is the filter box.
        QTest::keyClicks(QApplication::focusWidget(), "un");
        QCOMPARE(window->txtFilter->text(), QString("lun"));
        // Only Lunch contains "lun".
        QCOMPARE(window->lstSlides->model()->rowCount(), 1);
    }
};

// QTEST_MAIN builds the application and runs every private slot. The moc include is needed for the
// Q_OBJECT class declared in this .cpp.
QTEST_MAIN(TestSlideList)
#include "tst_slidelist.moc"
