#pragma once

#include <QString>

// Where a PostgreSQL server database is and how to sign in to it.
struct ServerAddress {
    QString host;
    int port = 5432;
    QString name;
    QString user;
    QString password;
    // As the server's client library reads it: disable, allow, prefer, require, verify-ca or
    // verify-full.
    QString sslMode = QStringLiteral("prefer");
};
