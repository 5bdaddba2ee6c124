#pragma once

#include "ServerAddress.h"

#include <QString>
#include <optional>

// The optional Brevix.conf beside the programs: which database engine, the server's address
// for PostgreSQL, and the board's name. Without the file a program works on its SQLite file.
class BrevixConfig
{
public:
    enum class Engine { Sqlite, PostgreSql };

    // As without the file.
    BrevixConfig();

    static QString fileName() { return QStringLiteral("Brevix.conf"); }
    // Reads the file in that folder, if there is one. A program reads it once, at its start. Throws
    // ConfigError for a line that is no group, setting or comment, an unknown group, setting or
    // engine, a missing or wrong value, and a password file that others can read. Logs, once,
    // what an SslMode that checks less than the default gives away.
    static BrevixConfig readFrom(const QString& folder);

    Engine engine() const { return m_engine; }
    // Only meaningful for PostgreSQL.
    const ServerAddress& server() const { return m_server; }
    // The board's name, as slides name their boards; the host name unless set.
    QString boardName() const { return m_boardName; }
    // [Board] Rotation, which wins over the stored setting; none when not set. A value other
    // than 0, 90, 180 or 270 reads as 0 and is logged.
    std::optional<int> rotation() const { return m_rotation; }

private:
    Engine m_engine = Engine::Sqlite;
    ServerAddress m_server;
    QString m_boardName;
    std::optional<int> m_rotation;
};
