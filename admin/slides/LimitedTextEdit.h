#pragma once

#include <QPlainTextEdit>

// A multi-line text box with a maximum length, whose text is stored with CR LF between lines.
class LimitedTextEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    LimitedTextEdit(int maxLength, QWidget* parent = nullptr);

    int maxLength() const { return m_maxLength; }
    // A longer stored text is shown whole; typing cannot make it longer.
    QString storedText() const;
    void setStoredText(const QString& text);

private:
    void enforceMaxLength();

    int m_maxLength;
    int m_allowedLength;
    bool m_enforcing = false;
};
