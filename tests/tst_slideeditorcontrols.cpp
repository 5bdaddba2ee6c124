/*
 * Checks the slide editor's controls in two ways: through the accessibility layer, and by typing
 * keys into them. The editor is tested first on a bare widget holding SlideEditorControls, then
 * inside a SlideManagerWindow built over a TestInstall. namedControls is the shared walk. It makes
 * each tab of SSTab1 current in turn and gathers every visible control with the name a tool would
 * announce. The naming tests then require each name to be non-empty and unique. The remaining
 * tests type into txtShowFrom and txtShowUntil and read what lblShowTimes and the box itself end
 * up showing.
 */
#include "AdminSession.h"
#include "Clock.h"
#include "LimitedTextEdit.h"
#include "ScriptedPrompts.h"
#include "SlideEditorControls.h"
#include "SlideManagerWindow.h"
#include "SlideTypeLayout.h"
#include "TestInstall.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace
{
// Controls a person works, as assistive tools see them.
bool isControl(QAccessible::Role role)
{
    // Only these six roles count as controls. Labels, static text and every other role fall to the
    // default branch and are dropped by namedControls.
    switch (role) {
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::CheckBox:
    case QAccessible::PushButton:
    case QAccessible::SpinBox:
    case QAccessible::PageTabList:
        return true;
    default:
        return false;
    }
}

// The name a tool announces. On Linux Qt names a combo box by the value it shows and leaves
// its caption to the labelled-by relation; the name given to it is what other platforms use.
QString nameOf(QWidget* control, QAccessibleInterface* seen)
{
    return seen->role() == QAccessible::ComboBox ? control->accessibleName()
                                                 : seen->text(QAccessible::Name);
}

// Searches the whole top-level window for a QLabel whose buddy is this control and returns the
// first one found. It returns nullptr when no label points at it, so an unlabelled control skips
// the label check in everyControlHasANameOfItsOwn.
QLabel* labelOf(QWidget* control)
{
    for (QLabel* label : control->window()->findChildren<QLabel*>()) {
        if (label->buddy() == control)
            return label;
    }
    return nullptr;
}
} // namespace

// The slide editor's controls, on a plain widget and in the slide manager: what assistive tools
// are told about them, and what the Show From and Show Until boxes make of what is typed.
class TestSlideEditorControls : public QObject
{
    Q_OBJECT

    // The controls visible to a person on every tab, each with the name a tool announces.
    static QList<QPair<QWidget*, QString>> namedControls(QWidget& editor, SlideEditorControls& c)
    {
        QList<QPair<QWidget*, QString>> found;
        // Each tab is made current before its walk because isVisibleTo counts only the current
        // page's widgets as visible. The last tab is left current afterwards.
        for (int tab = 0; tab < c.SSTab1->count(); ++tab) {
            c.SSTab1->setCurrentIndex(tab);
            // findChildren returns every descendant at any depth, so a control outside the tabs,
            // such as a move button, is met once per tab. The contains check below keeps one entry
            // for it.
            for (QWidget* widget : editor.findChildren<QWidget*>()) {
                // A combo box's and a date box's own parts are announced as the box.
                QWidget* owner = widget->parentWidget();
                if (!widget->isVisibleTo(&editor) || qobject_cast<QComboBox*>(owner) ||
                    qobject_cast<QAbstractSpinBox*>(owner))
                    continue;
                QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(widget);
                // A widget without an accessible interface, or one that reports itself invisible
                // to tools, is left out even when Qt shows it.
                if (!seen || seen->state().invisible || !isControl(seen->role()))
                    continue;
                const QPair<QWidget*, QString> named{widget, nameOf(widget, seen)};
                // Duplicates are judged on the whole pair, so the same widget under the same name
                // is kept once, while two widgets sharing a name both stay and fail the uniqueness
                // checks.
                if (!found.contains(named))
                    found << named;
            }
        }
        return found;
    }

private slots:
    void everyControlHasANameOfItsOwn_data()
    {
        QTest::addColumn<QString>("type");
        // The empty type is passed to SlideTypeLayout::apply unchanged, so this row checks the
        // editor with no slide type named.
        QTest::newRow("as first built") << "";
        QTest::newRow("single") << "Single";
        QTest::newRow("split double") << "Split Double";
        QTest::newRow("free text") << "Split Double - Free Text";
    }

    void everyControlHasANameOfItsOwn()
    {
        QFETCH(QString, type);
        QWidget editor;
        SlideEditorControls c(&editor);
        c.setText("Combo33", "True");
        c.setText("Combo1", "40");
        SlideTypeLayout::apply(c, type);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));

        const QList<QPair<QWidget*, QString>> controls = namedControls(editor, c);
        const auto reached = [&](QWidget* control) {
            return std::any_of(controls.begin(), controls.end(),
                               [control](const auto& named) { return named.first == control; });
        };
        // Ensures the walk actually reached a combo box, a body text box and a button, so an empty
        // or truncated list cannot pass the loop below without checking anything.
        QVERIFY(reached(c.Combo33) && reached(c.textEdit("Text14")) && reached(c.cmdMoveNext));
        // Each name is stored with the objectName of the first control found under it, so a
        // duplicate failure names both controls.
        QHash<QString, QString> namedBefore; // name, the object that has it
        for (const auto& [control, name] : controls) {
            const QString what = control->objectName() + " named \"" + name + "\"";
            QVERIFY2(!name.isEmpty(), qPrintable(what));
            QVERIFY2(!namedBefore.contains(name),
                     qPrintable(what + ", as " + namedBefore.value(name) + " is"));
            namedBefore.insert(name, control->objectName());
            // A labelled control goes by its label, whatever the slide type made of it.
            if (QLabel* label = labelOf(control))
                QVERIFY2(name == label->text(), qPrintable(what + ", labelled " + label->text()));
        }
    }

    void theSlideManagerWindowReadsOutEveryControlAndThePosition()
    {
        // Two slides are stored so that, after load, the position label reads "Slide 1 of 2"
        // rather than a single-slide count.
        TestInstall install;
        install.addSlide("A");
        install.addSlide("B");
        ScriptedPrompts prompts;
        Clock clock;
        AdminSession session(install.folder());
        SlideManagerWindow window(session, prompts, clock);
        window.load();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QAccessibleInterface* position =
            QAccessible::queryAccessibleInterface(window.lblSlidePosition);
        QCOMPARE(position->text(QAccessible::Name), QString("Slide 1 of 2"));
        QVERIFY(!position->text(QAccessible::Description).isEmpty());
        QStringList names;
        for (const auto& [control, name] : namedControls(window, window.controls()))
            names << name;
        QVERIFY(!names.contains(QString()));
        // A set drops repeats, so equal sizes mean no two controls announce the same name.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        QVERIFY(names.contains(window.txtFilter->accessibleName()));
    }

    // Text27 is the box other tests move focus to when leaving a field. Here it must take keyboard
    // focus yet stay out of what tools report: invisible state, a role that is no control, and an
    // empty name and value.
    void theFocusSpotIsNoField()
    {
        QWidget editor;
        SlideEditorControls c(&editor);
        editor.show();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        // Text1 is focused first so that focusing Text27 is a real focus change rather than a
        // no-op.
        c.Text1->setFocus();
        c.Text27->setFocus();
        QCOMPARE(QApplication::focusWidget(), c.Text27);
        QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(c.Text27);
        QVERIFY(seen->state().invisible);
        QVERIFY(!isControl(seen->role()));
        QVERIFY(seen->text(QAccessible::Name).isEmpty());
        QVERIFY(seen->text(QAccessible::Value).isEmpty());
    }

    void theShowingSummaryIsReadAsShown()
    {
        QWidget editor;
        SlideEditorControls c(&editor);
        // The window is never shown, and the keys go straight to txtShowFrom. The summary pads the
        // hour, so typing 6:00 yields 06:00.
        QTest::keyClicks(c.txtShowFrom, "6:00");
        QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(c.lblShowTimes);
        QCOMPARE(seen->text(QAccessible::Name), QString("Shows: Every day from 06:00"));
        QVERIFY(!seen->text(QAccessible::Description).isEmpty());
    }

    void aShowTimeStaysAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("summary");
        // Each row gives what is typed, what the box holds after focus leaves, and the summary.
        // 25:00 and 1130 are kept exactly as typed while the summary refuses them. A trailing
        // blank is dropped on leaving. The x in 11:0x0 never enters the box, so 11:00 remains.
        QTest::newRow("an hour past the day")
            << "25:00"
            << "25:00"
            << "Cannot be saved: the end time \"25:00\" is not a time of day (HH:MM)";
        QTest::newRow("digits without their colon")
            << "1130"
            << "1130"
            << "Cannot be saved: the end time \"1130\" is not a time of day (HH:MM)";
        QTest::newRow("a trailing blank goes on leaving") << "11:00 "
                                                          << "11:00"
                                                          << "Shows: Every day until 11:00";
        QTest::newRow("a letter is never part of a time") << "11:0x0"
                                                          << "11:00"
                                                          << "Shows: Every day until 11:00";
    }

    void aShowTimeStaysAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, summary);
        QWidget editor;
        SlideEditorControls c(&editor);
        editor.show();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        // Focus enters the box before typing and then moves to Text1, so the handling on leaving
        // runs before the box and summary are read.
        c.txtShowUntil->setFocus();
        QTest::keyClicks(c.txtShowUntil, typed);
        c.Text1->setFocus();
        QCOMPARE(c.txtShowUntil->text(), kept);
        QCOMPARE(c.lblShowTimes->text(), summary);
    }
};

QTEST_MAIN(TestSlideEditorControls)
#include "tst_slideeditorcontrols.moc"
