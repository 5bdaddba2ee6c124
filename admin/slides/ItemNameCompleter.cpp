/*
 * Offers menu item names while a name is typed inside braces, in a line edit or a plain text body.
 * A typed change goes to offer, which uses typedName to find the name at the cursor and shows the
 * matches. insert replaces the typed part with the chosen name and a closing brace, on activation
 * or on Enter, Return or Tab in the popup. One completer and one name list serve every attached
 * box, and the completer follows whichever box was typed in last.
 */
#include "ItemNameCompleter.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringListModel>
#include <QTextBlock>

namespace
{
// A name cannot span these characters, so the search back towards the opening brace stops at them.
bool endsName(QChar c)
{
    return c == QLatin1Char('}') || c == QLatin1Char(':') || c == QLatin1Char('\n') ||
           c == QChar::ParagraphSeparator;
}
} // namespace

ItemNameCompleter::ItemNameCompleter(QObject* parent)
    : QObject(parent), m_names(new QStringListModel(this)), m_completer(new QCompleter(this))
{
    m_completer->setModel(m_names);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setFilterMode(Qt::MatchContains);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    m_completer->popup()->setAccessibleName(QStringLiteral("Menu items"));
    // Ahead of the completer's own filter, which lets the text box take Enter first: a body
    // would break the line instead of completing.
    m_completer->popup()->installEventFilter(this);
    connect(m_completer, qOverload<const QString&>(&QCompleter::activated), this,
            &ItemNameCompleter::insert);
}

void ItemNameCompleter::setNames(const QStringList& names)
{
    m_names->setStringList(names);
}

void ItemNameCompleter::attach(QLineEdit* edit)
{
    // textEdited fires for the user's edits only, not for text that code sets.
    connect(edit, &QLineEdit::textEdited, this,
            [this, edit] { offer(edit, edit->text(), edit->cursorPosition()); });
}

void ItemNameCompleter::attach(QPlainTextEdit* edit)
{
    // Only typing offers names, not a slide being shown.
    connect(edit, &QPlainTextEdit::textChanged, this, [this, edit] {
        if (edit->hasFocus())
            offer(edit, edit->toPlainText(), edit->textCursor().position());
    });
}

std::optional<QString> ItemNameCompleter::typedName(const QString& text, int position)
{
    int start = position;
    // Walks back from the cursor to the nearest brace: in "Price {Co" with the cursor at 9, the
    // brace is at 6, start becomes 7 and the name is "Co". Reaching the start of the text without
    // a brace means no name.
    while (start > 0 && text.at(start - 1) != QLatin1Char('{')) {
        if (endsName(text.at(start - 1)))
            return std::nullopt;
        --start;
    }
    if (start == 0)
        return std::nullopt;
    // An even run of braces is literal ones.
    int braces = 0;
    // One brace opens a name, two are a literal pair, and three are a literal pair followed by an
    // opening brace.
    for (int i = start - 1; i >= 0 && text.at(i) == QLatin1Char('{'); --i)
        ++braces;
    if (braces % 2 == 0)
        return std::nullopt;
    return text.mid(start, position - start).trimmed();
}

void ItemNameCompleter::offer(QWidget* edit, const QString& text, int position)
{
    QAbstractItemView* popup = m_completer->popup();
    const std::optional<QString> typed = typedName(text, position);
    if (!typed || m_names->rowCount() == 0) {
        popup->hide();
        return;
    }
    m_completer->setWidget(edit);
    m_completer->setCompletionPrefix(*typed);
    if (m_completer->completionCount() == 0) {
        popup->hide();
        return;
    }
    QRect under;
    if (auto* body = qobject_cast<QPlainTextEdit*>(edit))
        under = body->cursorRect();
    else
        under = edit->rect();
    // The popup is as wide as its widest name plus a scroll bar and both frame edges; a body
    // places it at the cursor, and a line edit places it under the whole box.
    under.setWidth(popup->sizeHintForColumn(0) + popup->verticalScrollBar()->sizeHint().width() +
                   popup->frameWidth() * 2);
    m_completer->complete(under);
    // The first match is selected at once, so Enter takes it without an arrow key.
    popup->setCurrentIndex(m_completer->completionModel()->index(0, 0));
}

void ItemNameCompleter::insert(const QString& name)
{
    const QString completed = name + QLatin1Char('}');
    if (auto* line = qobject_cast<QLineEdit*>(m_completer->widget())) {
        const QString text = line->text();
        const int position = line->cursorPosition();
        const auto typed = typedName(text, position);
        if (!typed)
            return;
        // The typed part starts after the last brace before the cursor, the same brace typedName
        // found, and the name and '}' replace it.
        const int start = int(text.lastIndexOf(QLatin1Char('{'), position - 1)) + 1;
        line->setSelection(start, position - start);
        line->insert(completed);
    } else if (auto* body = qobject_cast<QPlainTextEdit*>(m_completer->widget())) {
        QTextCursor cursor = body->textCursor();
        const QString text = body->toPlainText();
        const int position = cursor.position();
        if (!typedName(text, position))
            return;
        cursor.setPosition(int(text.lastIndexOf(QLatin1Char('{'), position - 1)) + 1);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        cursor.insertText(completed);
        body->setTextCursor(cursor);
    }
}

bool ItemNameCompleter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab)
        return QObject::eventFilter(watched, event);
    QAbstractItemView* popup = m_completer->popup();
    const QModelIndex chosen = popup->currentIndex();
    popup->hide();
    if (chosen.isValid())
        insert(chosen.data().toString());
    // The key is consumed even when no row is current, so while the popup shows it never reaches
    // the box as a line break. The completer's own handling never sees it either, so the name is
    // inserted once.
    return true;
}
