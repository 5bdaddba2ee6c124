/*
 * Adds the window's keyboard shortcuts. Each is a QShortcut owned by the window that clicks an
 * editor button, so a key runs the same handler as the button; each key is also appended to the
 * button's tool tip.
 */
#include "SlideManagerKeys.h"

#include "SlideEditorControls.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QShortcut>

void SlideManagerKeys::add(QMainWindow& window, SlideEditorControls& c, QLineEdit* filter,
                           std::function<bool()> inNewSlideMode)
{
    // Captures window by reference; the helper runs only inside add, while the window exists.
    const auto shortcut = [&window](QKeySequence keys, const char* name, auto action) {
        auto* key = new QShortcut(keys, &window);
        key->setObjectName(QLatin1String(name));
        QObject::connect(key, &QShortcut::activated, &window, action);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), "keyUpdate", [&c] { c.Command3->click(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_N), "keyNewSlide", [&c, inNewSlideMode] {
        // Clicks Command1 only outside new-slide mode, because in that mode the same button
        // cancels the new slide.
        if (!inNewSlideMode())
            c.Command1->click();
    });
    shortcut(QKeySequence(Qt::Key_PageUp), "keyPrevious", [&c] { c.cmdMovePrevious->click(); });
    shortcut(QKeySequence(Qt::Key_PageDown), "keyNext", [&c] { c.cmdMoveNext->click(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_F), "keyFind", [filter] {
        filter->setFocus(Qt::ShortcutFocusReason);
        filter->selectAll();
    });
    c.Command3->setToolTip(c.Command3->toolTip() + QStringLiteral(" (Ctrl+S)"));
    c.Command1->setToolTip(c.Command1->toolTip() + QStringLiteral(" (Ctrl+N)"));
    c.cmdMovePrevious->setToolTip(c.cmdMovePrevious->toolTip() + QStringLiteral(" (Page Up)"));
    c.cmdMoveNext->setToolTip(c.cmdMoveNext->toolTip() + QStringLiteral(" (Page Down)"));
}
