#include "LimitedTextEdit.h"

#include <QScopedValueRollback>
#include <QTextCursor>

LimitedTextEdit::LimitedTextEdit(int maxLength, QWidget* parent)
    : QPlainTextEdit(parent), m_maxLength(maxLength), m_allowedLength(maxLength)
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
    m_allowedLength = std::max(m_maxLength, int(text.size()));
    setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void LimitedTextEdit::enforceMaxLength()
{
    if (m_enforcing)
        return;
    const QString text = toPlainText();
    // The limit holds for the stored text, where a line break takes two characters.
    int excess = int(text.size() + text.count(QLatin1Char('\n'))) - m_allowedLength;
    if (excess <= 0)
        return;
    const QScopedValueRollback<bool> guard(m_enforcing, true);
    const auto storedLength = [&text](int from, int to) {
        int length = 0;
        for (int i = from; i < to; ++i)
            length += text.at(i) == QLatin1Char('\n') ? 2 : 1;
        return length;
    };
    // What was just typed or pasted ends at the cursor: drop its overflowing end, and only
    // if that is not enough, the end of the text.
    QTextCursor cursor = textCursor();
    const int end = cursor.position();
    int start = end;
    while (start > 0 && storedLength(start, end) < excess)
        --start;
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    excess -= storedLength(start, end);
    cursor.removeSelectedText();
    if (excess > 0) {
        const QString rest = toPlainText();
        int from = int(rest.size());
        int removed = 0;
        while (from > 0 && removed < excess)
            removed += rest.at(--from) == QLatin1Char('\n') ? 2 : 1;
        cursor.setPosition(from);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    setTextCursor(cursor);
}
