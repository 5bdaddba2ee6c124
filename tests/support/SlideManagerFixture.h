#pragma once

#include "AdminSession.h"
#include "Clock.h"
#include "ScriptedPrompts.h"
#include "SlideManagerWindow.h"
#include "TestInstall.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QComboBox;
class QPushButton;

// Answers like ScriptedPrompts; whileAsking, when set, runs once while the next question is
// open, as something that happens while a dialog waits for the user.
class AnsweringPrompts : public ScriptedPrompts
{
public:
    Answer message(const QString& text, const QString& title, Icon icon,
                   Buttons buttons = Buttons::Ok, const QStringList& captions = {}) override;

    std::function<void()> whileAsking;
};

// The slide manager on a real database in a temporary install folder, shown and active so that
// focus moves as it would for a user; questions and the colour dialog are answered by script.
// Test classes derive from it; a fresh install is made before each test.
class SlideManagerFixture : public QObject
{
    Q_OBJECT
protected:
    using Fields = QHash<QString, QVariant>;
    static const QDate today;

    std::unique_ptr<TestInstall> install;
    std::unique_ptr<AnsweringPrompts> prompts;
    std::unique_ptr<AdminSession> session;
    std::unique_ptr<SlideManagerWindow> window;
    Clock clock;

    SlideEditorControls& c() { return window->controls(); }
    QString shown(const QString& control) { return c().text(control); }
    QStringList messageTitles() const;
    QStringList messageTexts() const;

    // Opens the session, then makes, loads and shows the window; false when it never became active.
    bool open();
    // Puts the focus on a control as the user would, opening its tab first.
    bool focusOn(QWidget* control);
    static bool hasFocus(QWidget* control);
    // Moves the focus from the control that has it to another one, as Tab would.
    static void moveFocusTo(QWidget* next) { next->setFocus(Qt::TabFocusReason); }
    static void click(QPushButton* button);
    static QStringList itemsOf(const QComboBox* box);

    QVariant stored(qint64 id, const QString& column);
    QStringList storedNames();
    // Everything "Update" needs for a new slide, entered as the user would.
    void fillNewSlide(const QString& name);
    // The slide's fields shown as plain text in a box; the others (the speed, the type, the
    // ticks, the date, the showing window and the boards) have boxes of their own kind.
    QStringList plainTextFields();
    // The text of every text and choice box of the editor, by the box's name.
    QHash<QString, QString> editorTexts();
    // The boxes of the editor that show something, as "name: text", sorted.
    QStringList filledControls();

protected slots:
    void init();
    void cleanup();
};
