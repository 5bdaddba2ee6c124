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
    // verify-full. Empty: as effectiveSslMode() chooses for the host.
    QString sslMode;
    // The certificate of the authority that signed the server's; empty: the client library's
    // own default (~/.postgresql/root.crt).
    QString sslRootCert;
    // The name this program's own Boards row goes under, told to the server at sign-in so a
    // board may write that row and no other.
    QString boardName;

    // A server on this machine (loopback or a socket folder) keeps the lenient default; any
    // other is verified against its certificate unless the configuration says otherwise.
    bool isLocal() const;
    QString effectiveSslMode() const;
    // What a chosen mode gives away, in a sentence for the log; empty when it gives nothing.
    QString sslRisk() const;
};
