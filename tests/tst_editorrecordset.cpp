/*
 * Tests EditorRecordset, the row cursor the slide and user editors use, once for each database
 * engine TestInstall lists. Each test builds a fresh install, adds slides, and opens a recordset
 * over BoardSlides in BoardQueries::slideOrder(). It then checks moves past either end, an empty
 * table, adding and updating rows, deleting the current row, and writes that fail. A step that
 * must leave no current row is checked through expectNoCurrentRow, which wants a DbError of kind
 * NoCurrentRow.
 */
#include "BoardQueries.h"
#include "EditorRecordset.h"
#include "TestInstall.h"

#include <QtTest>

// The slide and user editors move through this list; its ends behave as the editors expect.
class TestEditorRecordset : public QObject
{
    Q_OBJECT

    static EditorRecordset slides(TestInstall& install)
    {
        // Each call opens a new recordset that reads the table again, so the add test can compare
        // a fresh list with the one it has kept open.
        return EditorRecordset(install.db(), "BoardSlides", BoardQueries::slideOrder());
    }

    // Shared by every _data slot: one row per name from TestInstall::engines(), tagged with that
    // name so a failure shows which engine it came from.
    static void engineRows()
    {
        QTest::addColumn<QString>("engine");
        for (const QString& engine : TestInstall::engines())
            QTest::newRow(qPrintable(engine)) << engine;
    }

    // Passes only when step throws a DbError of kind NoCurrentRow; returning normally reaches
    // QFAIL, and a DbError of another kind fails the comparison.
    static void expectNoCurrentRow(const std::function<void()>& step)
    {
        try {
            step();
            QFAIL("expected no current row");
        } catch (const DbError& error) {
            QCOMPARE(error.kind(), DbError::Kind::NoCurrentRow);
        }
    }

private slots:
    void movesStopAtBothEnds_data() { engineRows(); }

    // Two slides, A then B: the list opens on A, and a move past either end is allowed once and
    // lands on BOF or EOF.
    void movesStopAtBothEnds()
    {
        QFETCH(QString, engine);
        BREVIX_SKIP_UNLESS_ENGINE_READY(engine);
        TestInstall install(engine);
        install.addSlide("A");
        install.addSlide("B");
        EditorRecordset list = slides(install);
        QCOMPARE(list.text("SlideName"), QString("A"));
        // From the first row a single step back gives BOF rather than wrapping round; a second
        // step back throws.
        list.movePrevious();
        QVERIFY(list.isBof());
        expectNoCurrentRow([&] { list.current(); });
        expectNoCurrentRow([&] { list.movePrevious(); });
        list.moveLast();
        QCOMPARE(list.text("SlideName"), QString("B"));
        list.moveNext();
        QVERIFY(list.isEof());
        expectNoCurrentRow([&] { list.moveNext(); });
    }

    void anEmptyListIsAtBothEnds_data() { engineRows(); }

    // With no rows the list is at BOF and EOF together, so even moveFirst has no row to land on.
    void anEmptyListIsAtBothEnds()
    {
        QFETCH(QString, engine);
        BREVIX_SKIP_UNLESS_ENGINE_READY(engine);
        TestInstall install(engine);
        EditorRecordset list = slides(install);
        QVERIFY(list.isBof() && list.isEof());
        expectNoCurrentRow([&] { list.moveFirst(); });
        expectNoCurrentRow([&] { list.current(); });
    }

    void anAddedRowJoinsAtTheEndAndUpdatesWriteTheCurrentRow_data() { engineRows(); }

    // After update the list stays on the new row at the end, even though a fresh list orders it
    // before M.
    void anAddedRowJoinsAtTheEndAndUpdatesWriteTheCurrentRow()
    {
        QFETCH(QString, engine);
        BREVIX_SKIP_UNLESS_ENGINE_READY(engine);
        TestInstall install(engine);
        install.addSlide("M");
        EditorRecordset list = slides(install);
        list.addNew();
        list.setValue("SlideName", "A new one");
        list.setValue("ShowDateTime", true);
        list.update();
        QCOMPARE(list.recordCount(), 2);
        QCOMPARE(list.text("SlideName"), QString("A new one"));
        // A boolean true reads back as the text "-1".
        QCOMPARE(list.text("ShowDateTime"), QString("-1"));
        // The new row stays at the end until the list is opened again.
        list.moveFirst();
        QCOMPARE(list.text("SlideName"), QString("M"));
        list.setValue("SlideSpeed", "9");
        list.update();
        QCOMPARE(list.text("SlideSpeed"), QString("9"));
        // A new list opened on the same table puts "A new one" first, while the open list still
        // keeps it last.
        QCOMPARE(slides(install).text("SlideName"), QString("A new one"));
    }

    void afterADeleteThereIsNoCurrentRowUntilAMove_data() { engineRows(); }

    // Trace with A, B and C: moveNext to B, delete B, then no current row; moveNext reaches C;
    // delete C and moveNext gives EOF; movePrevious skips both deleted rows and lands on A.
    void afterADeleteThereIsNoCurrentRowUntilAMove()
    {
        QFETCH(QString, engine);
        BREVIX_SKIP_UNLESS_ENGINE_READY(engine);
        TestInstall install(engine);
        install.addSlide("A");
        install.addSlide("B");
        install.addSlide("C");
        EditorRecordset list = slides(install);
        list.moveNext();
        list.deleteCurrent();
        expectNoCurrentRow([&] { list.current(); });
        list.moveNext();
        QCOMPARE(list.text("SlideName"), QString("C"));
        list.deleteCurrent();
        list.moveNext();
        QVERIFY(list.isEof());
        list.movePrevious();
        QCOMPARE(list.text("SlideName"), QString("A"));
        QCOMPARE(BoardQueries::countSlides(install.db()), 1);
    }

    void anUpdateOfARowDeletedElsewhereFails_data() { engineRows(); }

    void anUpdateOfARowDeletedElsewhereFails()
    {
        QFETCH(QString, engine);
        BREVIX_SKIP_UNLESS_ENGINE_READY(engine);
        TestInstall install(engine);
        install.addSlide("A");
        EditorRecordset list = slides(install);
        // The row is removed by a direct statement while the list still holds A as its current
        // row, so the later update has nothing to write to and throws.
        install.db().run("DELETE FROM BoardSlides");
        list.setValue("SlideSpeed", "9");
        QVERIFY_THROWS_EXCEPTION(DbError, list.update());
    }

    void aFailedWriteKeepsTheValuesForAnotherTry_data() { engineRows(); }

    void aFailedWriteKeepsTheValuesForAnotherTry()
    {
        QFETCH(QString, engine);
        BREVIX_SKIP_UNLESS_ENGINE_READY(engine);
        TestInstall install(engine);
        install.addSlide("A");
        EditorRecordset list = slides(install);
        list.addNew();
        list.setValue("SlideName", "Kept");
        // Renaming the table makes the insert fail. The list stays in adding-new mode with "Kept"
        // pending, so after the rename back a plain update writes the row.
        install.db().run("ALTER TABLE BoardSlides RENAME TO Elsewhere");
        QVERIFY_THROWS_EXCEPTION(DbError, list.update());
        QVERIFY(list.isAddingNew());
        install.db().run("ALTER TABLE Elsewhere RENAME TO BoardSlides");
        list.update();
        QCOMPARE(list.text("SlideName"), QString("Kept"));
        QCOMPARE(BoardQueries::countSlides(install.db()), 2);
    }
};

QTEST_GUILESS_MAIN(TestEditorRecordset)
#include "tst_editorrecordset.moc"
