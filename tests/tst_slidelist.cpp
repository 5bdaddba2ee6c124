#include "SlideManagerFixture.h"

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
        click(c().Command3);
        QCOMPARE(row(0).first(), QString("Brunch"));

        click(c().Command1);
        fillNewSlide("Dinner");
        click(c().Command3);
        QCOMPARE(list->rowCount(), 3);
        QCOMPARE(row(2).first(), QString("Dinner"));
        QCOMPARE(window->lstSlides->currentIndex().row(), 2);
        QCOMPARE(window->lblSlidePosition->text(), QString("Slide 3 of 3"));

        window->lstSlides->setCurrentIndex(list->index(0, 0));
        QCOMPARE(shown("Text1"), QString("Brunch"));
        prompts->answers.enqueue(Prompts::Answer::Yes);
        click(c().Command2);
        QCOMPARE(list->rowCount(), 2);
        QCOMPARE(row(0).first(), QString("Lunch"));
        QCOMPARE(window->lblSlidePosition->text(), QString("Slide 1 of 2"));

        QTest::keyClicks(window->txtFilter, "DIN");
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(row(0).first(), QString("Dinner"));
    }
};

QTEST_MAIN(TestSlideList)
#include "tst_slidelist.moc"
