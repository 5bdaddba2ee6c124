/*
 * Runs the slide manager against a fresh test install. Before each test, init makes the install,
 * the prompts and a fixed clock; open builds the session and the window on them, and cleanup tears
 * them down in reverse order of dependency. The helpers drive the window's controls through c()
 * and read back either the texts the window shows or the rows of BoardSlides, straight from the
 * install's own connection.
 */
#include "SlideManagerFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QtTest>

// In init the clock is fixed at 9:30 on this date, so every test sees the same today.
const QDate SlideManagerFixture::today(2026, 3, 4);

Prompts::Answer AnsweringPrompts::message(const QString& text, const QString& title, Icon icon,
                                          Buttons buttons, const QStringList& captions)
{
    // std::exchange clears whileAsking before the callback runs, so it runs at most once, even
    // when it makes the window ask another question.
    if (const auto meanwhile = std::exchange(whileAsking, nullptr))
        meanwhile();
    return ScriptedPrompts::message(text, title, icon, buttons, captions);
}

void SlideManagerFixture::init()
{
    install = std::make_unique<TestInstall>();
    prompts = std::make_unique<AnsweringPrompts>();
    clock.setFixed(QDateTime(today, QTime(9, 30)));
}

// The window is made on the session and the prompts, and the session on the install's folder, so
// each goes before what it was built on.
void SlideManagerFixture::cleanup()
{
    window.reset();
    session.reset();
    install.reset();
    prompts.reset();
}

QStringList SlideManagerFixture::messageTitles() const
{
    QStringList titles;
    for (const ScriptedPrompts::Message& m : prompts->messages)
        titles << m.title;
    return titles;
}

QStringList SlideManagerFixture::messageTexts() const
{
    QStringList texts;
    for (const ScriptedPrompts::Message& m : prompts->messages)
        texts << m.text;
    return texts;
}

bool SlideManagerFixture::open()
{
    session = std::make_unique<AdminSession>(install->folder());
    window = std::make_unique<SlideManagerWindow>(*session, *prompts, clock);
    window->load();
    window->show();
    QApplication::setActiveWindow(window.get());
    return QTest::qWaitForWindowActive(window.get());
}

bool SlideManagerFixture::focusOn(QWidget* control)
{
    // Every tab is checked; a control on no tab leaves the current tab as it was.
    for (int tab = 0; tab < c().SSTab1->count(); ++tab)
        if (c().SSTab1->widget(tab)->isAncestorOf(control))
            c().SSTab1->setCurrentIndex(tab);
    control->setFocus(Qt::TabFocusReason);
    // The result is read back rather than assumed, as setFocus does not always move the focus.
    return hasFocus(control);
}

bool SlideManagerFixture::hasFocus(QWidget* control)
{
    QWidget* focus = QApplication::focusWidget();
    // Focus on a child of the control, or on a widget whose focus proxy is the control, counts as
    // well.
    return focus &&
           (focus == control || control->isAncestorOf(focus) || focus->focusProxy() == control);
}

void SlideManagerFixture::click(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

QStringList SlideManagerFixture::itemsOf(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// The column name goes into the statement text and the ID is bound; with no matching row the
// result is a null QVariant.
QVariant SlideManagerFixture::stored(qint64 id, const QString& column)
{
    QSqlQuery row = install->db().run(
        QStringLiteral("SELECT %1 FROM BoardSlides WHERE ID = ?").arg(column), {id});
    return row.next() ? row.value(0) : QVariant();
}

QStringList SlideManagerFixture::storedNames()
{
    QSqlQuery rows = install->db().run("SELECT SlideName FROM BoardSlides ORDER BY ID");
    QStringList names;
    while (rows.next())
        names << rows.value(0).toString();
    return names;
}

void SlideManagerFixture::fillNewSlide(const QString& name)
{
    c().Text1->setText(name);
    c().Text2->setText("8");
    c().Text3->setText("Garden Kitchen");
    // Queued before the click, so a colour dialog opened by Command6 answers with this colour.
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

QStringList SlideManagerFixture::plainTextFields()
{
    const QStringList ownKind{"ID",
                              "SlideSpeed",
                              "SlideType",
                              "SlideHasDateOnlyDate",
                              "SlideDisplayOnlyDate",
                              "ShowDateTime",
                              "ShowCurrentTemp",
                              "SlideStartTime",
                              "SlideEndTime",
                              "SlideWeekdays",
                              "SlideBoards"};
    // A condition that never holds returns no rows but still gives the table's column names.
    const QSqlRecord columns = install->db().run("SELECT * FROM BoardSlides WHERE 0 = 1").record();
    QStringList fields;
    for (int i = 0; i < columns.count(); ++i)
        if (!ownKind.contains(columns.fieldName(i)))
            fields << columns.fieldName(i);
    return fields;
}

QHash<QString, QString> SlideManagerFixture::editorTexts()
{
    QHash<QString, QString> texts;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        // Text27 only takes the focus after a command; it shows no field.
        if (name.isEmpty() || c().control(name) != widget || widget == c().Text27)
            continue;
        if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
            qobject_cast<QComboBox*>(widget))
            texts.insert(name, c().text(name));
    }
    return texts;
}

QStringList SlideManagerFixture::filledControls()
{
    QStringList filled;
    const QHash<QString, QString> texts = editorTexts();
    for (auto it = texts.begin(); it != texts.end(); ++it)
        if (!it.value().isEmpty())
            filled << it.key() + ": " + it.value();
    // Sorted because QHash order is unspecified, so a test can compare the list as a whole.
    filled.sort();
    return filled;
}
