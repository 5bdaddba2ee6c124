/*
 * Sorts the server host into local or remote, and from that derives the SSL mode used when none is
 * configured and a log sentence on what an explicitly chosen weak mode exposes.
 */
#include "ServerAddress.h"

#include <QRegularExpression>

bool ServerAddress::isLocal() const
{
    static const QRegularExpression loopback(
        QStringLiteral("^(127(\\.\\d{1,3}){3}|::1|localhost)$"),
        QRegularExpression::CaseInsensitiveOption);
    // A host starting with a slash is a socket folder; any 127.x.x.x, ::1 or localhost, in any
    // case, counts as loopback.
    return host.startsWith(QLatin1Char('/')) || loopback.match(host).hasMatch();
}

QString ServerAddress::effectiveSslMode() const
{
    if (!sslMode.isEmpty())
        return sslMode;
    return isLocal() ? QStringLiteral("prefer") : QStringLiteral("verify-full");
}

QString ServerAddress::sslRisk() const
{
    // Nothing leaves the machine.
    if (isLocal())
        return {};
    // Only the configured sslMode is checked, not the effective one: an empty mode, verify-ca and
    // verify-full all reach the final empty return.
    if (sslMode == QLatin1String("disable"))
        return QStringLiteral("SslMode=disable: passwords, slides and accounts cross the network "
                              "unencrypted, readable by anyone on the way to %1.")
            .arg(host);
    if (sslMode == QLatin1String("prefer") || sslMode == QLatin1String("allow"))
        return QStringLiteral("SslMode=%1: the connection to %2 falls back to no encryption "
                              "without a word when the server offers none, and the server's "
                              "identity is never checked.")
            .arg(sslMode, host);
    if (sslMode == QLatin1String("require"))
        return QStringLiteral("SslMode=require: the connection to %1 is encrypted but the "
                              "server's certificate is not checked, so anyone between here and "
                              "the server can pose as it.")
            .arg(host);
    return {};
}
