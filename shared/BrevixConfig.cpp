/*
 * Reads Brevix.conf in two passes. First, scan goes over the raw lines and rejects anything
 * QSettings would silently pass over, recording the line of each group and setting. Then Values
 * reads the values through QSettings and uses those line numbers, so every later check can throw a
 * ConfigError that points at a line. readFrom runs the parsers for the engine, server address,
 * board name and rotation in that order, and builds the server address only for PostgreSQL.
 * Without the file, the constructor's defaults stand.
 */
#include "BrevixConfig.h"

#include "ConfigError.h"
#include "Logging.h"
#include "ScreenRotation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSettings>
#include <QSysInfo>
#include <QTextStream>

namespace
{
// The only keys scan accepts, written as QSettings keys them (group, slash, name); a new setting
// must be added here before it can be read.
const QStringList& knownSettings()
{
    static const QStringList settings{
        "Database/Engine", "Database/Host",         "Database/Port",    "Database/Name",
        "Database/User",   "Database/PasswordFile", "Database/SslMode", "Database/SslRootCert",
        "Board/Name",      "Board/Rotation"};
    return settings;
}

// Where each group and setting stands in the file, so a message can point at its line.
struct Lines {
    // The line of each group header; a group given twice keeps the line of its later header.
    QHash<QString, int> ofGroup;
    // Keyed "Group/Name". Duplicates are rejected during the scan, so each key holds exactly one
    // line.
    QHash<QString, int> ofSetting;
};

ConfigError errorAt(const QString& file, int line, const QString& what)
{
    return ConfigError(QStringLiteral("%1, line %2: %3").arg(file).arg(line).arg(what));
}

// QSettings passes over lines it cannot read; a start must not go on with half a file.
Lines scan(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        throw ConfigError(QStringLiteral("%1 cannot be read: %2").arg(file, in.errorString()));
    // The brackets must fill the whole trimmed line; the name inside is trimmed afterwards, so "[
    // Board ]" reads as Board.
    static const QRegularExpression groupLine(QStringLiteral("^\\[([^\\]]*)\\]$"));
    // The setting name must be letters only, so a name with digits or an underscore fails as
    // neither a group nor a setting line. The value is not checked here.
    static const QRegularExpression settingLine(QStringLiteral("^([A-Za-z]+)\\s*=.*$"));
    Lines lines;
    QString group;
    QTextStream text(&in);
    // Blank and comment lines are counted as well, so the line numbers in messages match what an
    // editor shows.
    for (int number = 1; !text.atEnd(); ++number) {
        const QString line = text.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (const auto match = groupLine.match(line); match.hasMatch()) {
            group = match.captured(1).trimmed();
            if (group != QLatin1String("Database") && group != QLatin1String("Board"))
                throw errorAt(file, number,
                              QStringLiteral("unknown group [%1]; the groups are [Database] and "
                                             "[Board].")
                                  .arg(group));
            lines.ofGroup.insert(group, number);
            continue;
        }
        const auto match = settingLine.match(line);
        if (!match.hasMatch())
            throw errorAt(
                file, number,
                QStringLiteral("'%1' is neither a [group] nor a Setting=value line.").arg(line));
        // Only reachable before the first header, because an empty "[]" header has already failed
        // as an unknown group.
        if (group.isEmpty())
            throw errorAt(file, number, QStringLiteral("a setting before any [group]."));
        const QString key = group + QLatin1Char('/') + match.captured(1);
        if (!knownSettings().contains(key))
            throw errorAt(
                file, number,
                QStringLiteral("unknown setting %1 in [%2].").arg(match.captured(1), group));
        // This catches a repeat even when it sits under a second header of the same group.
        if (lines.ofSetting.contains(key))
            throw errorAt(file, number,
                          QStringLiteral("%1 is set a second time.").arg(match.captured(1)));
        lines.ofSetting.insert(key, number);
    }
    return lines;
}

class Values
{
public:
    Values(const QString& file, Lines lines)
        : m_file(file), m_lines(std::move(lines)), m_settings(file, QSettings::IniFormat)
    {
    }

    // True whenever the line is in the file, even if its value is empty.
    bool has(const QString& key) const { return m_lines.ofSetting.contains(key); }

    // QSettings splits a value at its commas; the setting is the whole text.
    QString text(const QString& key) const
    {
        // A value such as "a,b" comes back from QSettings as a list, and joining it again lets
        // boardNameOf see, and reject, the comma.
        const QVariant value = m_settings.value(key);
        if (value.typeId() == QMetaType::QStringList)
            return value.toStringList().join(QLatin1Char(','));
        return value.toString().trimmed();
    }

    QString required(const QString& key) const
    {
        const QString value = text(key);
        if (!value.isEmpty())
            return value;
        const QString group = key.section('/', 0, 0);
        const int line = has(key) ? m_lines.ofSetting.value(key) : m_lines.ofGroup.value(group);
        throw error(line,
                    QStringLiteral("[%1] needs a value for %2.").arg(group, key.section('/', 1)));
    }

    ConfigError error(int line, const QString& what) const { return errorAt(m_file, line, what); }
    ConfigError errorOf(const QString& key, const QString& what) const
    {
        return error(m_lines.ofSetting.value(key), what);
    }

private:
    QString m_file;
    Lines m_lines;
    QSettings m_settings;
};

BrevixConfig::Engine engineOf(const Values& values)
{
    // Case-insensitive, so "PostgreSQL" also works; an absent or empty engine means SQLite.
    const QString engine = values.text("Database/Engine").toLower();
    if (engine.isEmpty() || engine == QLatin1String("sqlite"))
        return BrevixConfig::Engine::Sqlite;
    if (engine == QLatin1String("postgresql"))
        return BrevixConfig::Engine::PostgreSql;
    throw values.errorOf("Database/Engine",
                         QStringLiteral("unknown engine '%1'; use sqlite or postgresql.")
                             .arg(values.text("Database/Engine")));
}

int portOf(const Values& values)
{
    // The default port applies only when the line is absent. "Port=" with no value fails toInt and
    // throws.
    if (!values.has("Database/Port"))
        return ServerAddress().port;
    bool ok = false;
    const int port = values.text("Database/Port").toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        throw values.errorOf("Database/Port",
                             QStringLiteral("Port must be a number from 1 to 65535."));
    return port;
}

QString sslModeOf(const Values& values)
{
    static const QStringList modes{"disable", "allow",     "prefer",
                                   "require", "verify-ca", "verify-full"};
    // Case-sensitive. An empty value is passed on as empty.
    const QString mode = values.text("Database/SslMode");
    if (!mode.isEmpty() && !modes.contains(mode))
        throw values.errorOf("Database/SslMode",
                             QStringLiteral("SslMode must be one of %1.").arg(modes.join(", ")));
    return mode;
}

// Beside Brevix.conf unless given whole; only checked by the client library when it connects.
QString sslRootCertOf(const Values& values, const QString& folder)
{
    const QString file = values.text("Database/SslRootCert");
    // A relative path is resolved against the config's folder; an absolute path is kept as it is.
    return file.isEmpty() ? file : QDir(folder).absoluteFilePath(file);
}

// The password stays out of the configuration, in a file only its owner can read.
QString passwordOf(const Values& values, const QString& folder)
{
    const QString key = QStringLiteral("Database/PasswordFile");
    const QString file = QDir(folder).absoluteFilePath(values.required(key));
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw values.errorOf(
            key,
            QStringLiteral("the password file %1 cannot be read: %2").arg(file, in.errorString()));
    // Only the read bits for group and others are checked.
    const auto others = QFile::ReadGroup | QFile::ReadOther;
    if (in.permissions() & others)
        throw values.errorOf(key, QStringLiteral("the password file %1 can be read by other "
                                                 "users; make it readable by its owner only "
                                                 "(chmod 600).")
                                      .arg(file));
    // Only the first line is used, with trailing CR/LF removed: "secret\r\n" becomes "secret".
    // Spaces are kept.
    return QString::fromUtf8(in.readLine()).remove(QRegularExpression(QStringLiteral("[\r\n]+$")));
}

ServerAddress serverOf(const Values& values, const QString& folder)
{
    // The order of these calls decides which missing or wrong value is reported first.
    ServerAddress server;
    server.host = values.required("Database/Host");
    server.port = portOf(values);
    server.name = values.required("Database/Name");
    server.user = values.required("Database/User");
    server.password = passwordOf(values, folder);
    server.sslMode = sslModeOf(values);
    server.sslRootCert = sslRootCertOf(values, folder);
    return server;
}

QString boardNameOf(const Values& values)
{
    // The host name is used only when the line is absent; "Name=" with no value throws in
    // required.
    if (!values.has("Board/Name"))
        return QSysInfo::machineHostName();
    const QString name = values.required("Board/Name");
    // Slides list their boards separated by commas.
    if (name.contains(QLatin1Char(',')))
        throw values.errorOf("Board/Name", QStringLiteral("a board name cannot hold a comma."));
    return name;
}
} // namespace

// SQLite, no rotation, and the machine's host name as the board name.
BrevixConfig::BrevixConfig() : m_boardName(QSysInfo::machineHostName()) {}

BrevixConfig BrevixConfig::readFrom(const QString& folder)
{
    BrevixConfig config;
    const QString file = QDir(folder).absoluteFilePath(fileName());
    // Without a file, nothing is read and the defaults are returned.
    if (!QFileInfo::exists(file))
        return config;
    // scan runs first, so a malformed file throws before any value is used.
    const Values values(file, scan(file));
    config.m_engine = engineOf(values);
    if (config.m_engine == Engine::PostgreSql)
        config.m_server = serverOf(values, folder);
    config.m_boardName = boardNameOf(values);
    // This is copied even for SQLite, so the address always carries the board's name.
    config.m_server.boardName = config.m_boardName;
    if (values.has("Board/Rotation"))
        config.m_rotation =
            ScreenRotation::parseOrNone(values.text("Board/Rotation"), file + ": [Board] Rotation");
    // sslRisk is computed in every case, but it is logged only for PostgreSQL.
    if (const QString risk = config.m_server.sslRisk();
        config.m_engine == Engine::PostgreSql && !risk.isEmpty())
        qCWarning(lcDb).noquote() << risk;
    return config;
}
