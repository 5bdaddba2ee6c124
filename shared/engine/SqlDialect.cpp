/*
 * Keeps one shared instance for each engine and rewrites orders written in SQLite's words into the
 * engine's own words.
 */
#include "SqlDialect.h"

#include "PostgresDialect.h"
#include "SqliteDialect.h"

#include <QRegularExpression>

const SqlDialect& SqlDialect::sqlite()
{
    // A function-local static is made at the first call and lives as long as the program.
    static const SqliteDialect dialect;
    return dialect;
}

const SqlDialect& SqlDialect::postgresql()
{
    static const PostgresDialect dialect;
    return dialect;
}

QString SqlDialect::order(const QString& sqliteOrder) const
{
    static const QRegularExpression caseBlindTerm(
        QStringLiteral("([A-Za-z_][A-Za-z0-9_]*)\\s+COLLATE\\s+NOCASE"),
        QRegularExpression::CaseInsensitiveOption);
    QString result = sqliteOrder;
    QRegularExpressionMatch match;
    qsizetype from = 0;
    while ((match = caseBlindTerm.match(result, from)).hasMatch()) {
        const QString term = caseBlind(match.captured(1));
        result.replace(match.capturedStart(), match.capturedLength(), term);
        // The search resumes after the inserted term. Without this, SQLite's term, which is the
        // same text again, would match forever.
        from = match.capturedStart() + term.size();
    }
    return result;
}
