/*
 * Holds a DbError's kind and message, builds the NoCurrentRow error, and renders a kind in words
 * for display.
 */
#include "DbError.h"

DbError::DbError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message)
{
}

DbError DbError::noCurrentRow()
{
    return DbError(Kind::NoCurrentRow,
                   QStringLiteral("Either BOF or EOF is True, or the current record has been "
                                  "deleted."));
}

QString DbError::describe() const
{
    // The names stand in the order of Kind's enumerators and are indexed by int(m_kind), so each
    // new kind needs its name at the same place. For example, NoCurrentRow is index 2, which gives
    // "no current row: " and then the message.
    static const char* const names[] = {
        "database failure", "wrong database password", "no current row",  "file not found",
        "invalid picture",  "type mismatch",           "number too large"};
    return QStringLiteral("%1: %2").arg(QLatin1String(names[int(m_kind)]), m_message);
}
