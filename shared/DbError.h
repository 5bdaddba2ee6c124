#pragma once

#include <QString>
#include <stdexcept>

// One error type for every failure of the data layer and the routines built on it. The kinds
// keep the numbers the routines' failure handling is written against.
class DbError : public std::runtime_error
{
public:
    enum class Kind {
        ProviderFailure, // 80004005: the file or a table cannot be opened or read
        WrongPassword,   // 80040E4D: the file carries another database password
        NoCurrentRow,    // 3021: before-first, after-last or deleted row
        FileNotFound,    // 53
        InvalidPicture,  // 481
        TypeMismatch,    // 13: a stored text that does not convert to the number needed
        Overflow,        // 6: a number too large for the integer it is converted to
    };

    DbError(Kind kind, const QString& message);
    static DbError noCurrentRow();

    Kind kind() const { return m_kind; }
    QString message() const { return m_message; }
    // The kind in words and the message, for a log line or a window that shows the failure.
    QString describe() const;

private:
    Kind m_kind;
    QString m_message;
};
