#include "LimitedTextEdit.h"

#include <QScopedValueRollback>
#include <QTextCursor>

LimitedTextEdit::LimitedTextEdit(int maxLength, QWidget* parent)
    : QPlainTextEdit(parent), m_maxLength(maxLength)
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &LimitedTextEdit::enforceMaxLength);
}

QString LimitedTextEdit::storedText() const
{
    return toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void LimitedTextEdit::setStoredText(const QString& text)
{
    setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void LimitedTextEdit::enforceMaxLength()
{
    if (m_enforcing)
        return;
    const int excess = int(toPlainText().size()) - m_maxLength;
    if (excess <= 0)
        return;
    const QScopedValueRollback<bool> guard(m_enforcing, true);
    // What was just typed or pasted ends at the cursor: drop its overflowing end.
    QTextCursor cursor = textCursor();
    const int removable = std::min(excess, cursor.position());
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, removable);
    cursor.removeSelectedText();
    if (removable < excess) {
        cursor.movePosition(QTextCursor::End);
        cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, excess - removable);
        cursor.removeSelectedText();
    }
    setTextCursor(cursor);
}
