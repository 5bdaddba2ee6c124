#pragma once

#include "SqlDialect.h"

// The embedded file's words.
class SqliteDialect final : public SqlDialect
{
public:
    QString driver() const override { return QStringLiteral("QSQLITE"); }
    QString caseBlind(const QString& column) const override
    {
        return column + QStringLiteral(" COLLATE NOCASE");
    }
    QString caseBlindIndexTerm(const QString& column) const override { return caseBlind(column); }
    QString rowKey() const override { return QStringLiteral("rowid"); }
    QString propertiesRowKey() const override { return QStringLiteral("rowid"); }
    // INTEGER PRIMARY KEY makes ID an alias of rowid, which SQLite numbers itself.
    QString identityColumn() const override { return QStringLiteral("ID INTEGER PRIMARY KEY"); }
    QString changeCounter() const override { return QStringLiteral("PRAGMA data_version"); }
    QString tableNames() const override
    {
        return QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'");
    }
    QString columnNames(const QString& table) const override
    {
        return QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table);
    }
    QString timeType() const override { return QStringLiteral("REAL"); }
    QString bytesType() const override { return QStringLiteral("BLOB"); }
    // Time columns are REAL holding seconds since the epoch, so no conversion is needed in either
    // direction.
    QString fromEpoch(const QString& parameter) const override { return parameter; }
    QString toEpoch(const QString& column) const override { return column; }
    QStringList sessionSetup(int) const override
    {
        // The wait is a connect option of the driver. A read-only file keeps its journal mode,
        // which is harmless, so the result is not checked.
        return {QStringLiteral("PRAGMA journal_mode=WAL")};
    }
};
