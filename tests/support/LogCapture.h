#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Records every log line written while it lives, as "category: text", and keeps them off
// standard error. One at a time.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const QStringList& lines() const { return m_lines; }
    // The lines of one category ("brevix.board"), each without the category.
    QStringList linesOf(const char* category) const;
    void clear() { m_lines.clear(); }

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& text);

    QStringList m_lines;
    QtMessageHandler m_previous;
};
