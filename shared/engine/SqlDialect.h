#pragma once

#include <QString>
#include <QStringList>

class ServerDialect;

// What the statements of the Board database say differently on SQLite and on PostgreSQL.
// Everything else is written once, in the words both engines read alike.
class SqlDialect
{
public:
    virtual ~SqlDialect() = default;
    static const SqlDialect& sqlite();
    static const SqlDialect& postgresql();

    // The Qt driver that talks to the engine.
    virtual QString driver() const = 0;
    // The words of the tables only a server that many boards share keeps; none for one board's
    // own file.
    virtual const ServerDialect* server() const { return nullptr; }
    bool isServer() const { return server() != nullptr; }
    // A name column compared without regard to case (ASCII letters; other characters by code).
    virtual QString caseBlind(const QString& column) const = 0;
    // The same, as an index term.
    virtual QString caseBlindIndexTerm(const QString& column) const = 0;
    // Orders are written in SQLite's words, with "Column COLLATE NOCASE" for a name; this gives
    // them in the engine's words.
    QString order(const QString& sqliteOrder) const;
    // The column that keys a row of a table with an ID, and of Properties, which has none.
    virtual QString rowKey() const = 0;
    virtual QString propertiesRowKey() const = 0;
    // The definition of a table's ID column, numbered by the engine.
    virtual QString identityColumn() const = 0;
    // A query giving the names of the tables, and one giving the columns of a table.
    virtual QString tableNames() const = 0;
    virtual QString columnNames(const QString& table) const = 0;
    // Statements run on every new connection: how long to wait for another's lock, and how to
    // let readers read while a writer writes.
    virtual QStringList sessionSetup(int lockWaitMs) const = 0;
    // A query giving a number that changes whenever another connection has written to the
    // database, so a reader knows its copy of rarely changed rows still holds; empty where
    // the engine keeps none.
    virtual QString changeCounter() const { return QString(); }
    // Column types of a moment in time and of a run of bytes (a picture).
    virtual QString timeType() const = 0;
    virtual QString bytesType() const = 0;
    // A moment bound as seconds since the epoch, as the engine stores it, and a stored moment
    // read back as seconds since the epoch: no time zone of either end can shift it.
    virtual QString fromEpoch(const QString& parameter) const = 0;
    virtual QString toEpoch(const QString& column) const = 0;
};
