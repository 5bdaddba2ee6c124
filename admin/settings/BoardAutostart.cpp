/*
 * Makes and removes the files that start the board at log-in for one user: an XDG autostart entry,
 * a systemd user unit, and the unit's enable link under graphical-session.target.wants. switchOn
 * fills the marker in each template beside the board program with a quoted, escaped path and
 * replaces the target file through QSaveFile; switchOff removes the link, the unit and the entry.
 * Every failing step goes through fail, which records m_failure and logs it, so failure() holds
 * the last reason. Both switches end with reloadUnits, which asks systemctl to read the user's
 * units again.
 */
#include "BoardAutostart.h"

#include "Logging.h"
#include "Prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace
{
// The placeholder each template must hold; every occurrence is replaced by the escaped board path.
const QString marker = QStringLiteral("@BOARD_PROGRAM@");

// systemd splits ExecStart at blanks unless quoted, and expands % and $ itself.
QString commandForUnit(QString program)
{
    // Backslashes are doubled first, so the backslashes added for quotes are not doubled again.
    // Example: /opt/a b%c becomes "/opt/a b%%c".
    program.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('"'), QLatin1String("\\\""))
        .replace(QLatin1Char('%'), QLatin1String("%%"))
        .replace(QLatin1Char('$'), QLatin1String("$$"));
    return QLatin1Char('"') + program + QLatin1Char('"');
}

// An entry's Exec takes a quoted argument with " ` $ \ escaped and % doubled (its field codes),
// and the whole value is a string of the entry, whose own escape character is the backslash.
QString commandForEntry(QString program)
{
    // Backslash comes first in the list, so backslashes added for the later characters stay single
    // at this stage.
    for (const QChar special :
         {QLatin1Char('\\'), QLatin1Char('"'), QLatin1Char('`'), QLatin1Char('$')})
        program.replace(special, QLatin1Char('\\') + special);
    QString quoted = QLatin1Char('"') + program + QLatin1Char('"');
    quoted.replace(QLatin1Char('%'), QLatin1String("%%"));
    // The final doubling applies the entry's own string escaping. Example: /opt/a$b becomes
    // "/opt/a\$b" and then "/opt/a\\$b".
    return quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
}

// XDG_CONFIG_HOME when it is an absolute path; a relative one is invalid and ignored.
QString configHomeOfThisUser()
{
    // An unset variable gives an empty string, which is not absolute and so falls back to
    // ~/.config.
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (QDir::isAbsolutePath(configHome))
        return configHome;
    return QDir::homePath() + QStringLiteral("/.config");
}

// Neither file format can carry a line break inside a value.
bool fitsOnOneLine(const QString& path)
{
    // Covers 0x00 to 0x1f, tab included, and 0x7f.
    static const QRegularExpression control(QStringLiteral("[\\x00-\\x1f\\x7f]"));
    return !path.contains(control);
}
} // namespace

BoardAutostart::BoardAutostart(const QString& boardProgram, const QString& configHome,
                               const QString& systemctl, Prompts& prompts,
                               const QString& packagedUnit)
    : m_boardProgram(QFileInfo(boardProgram).absoluteFilePath()), m_configHome(configHome),
      m_systemctl(systemctl), m_prompts(prompts), m_packagedUnit(packagedUnit)
{
}

BoardAutostart BoardAutostart::forThisUser(const QString& boardProgram, Prompts& prompts)
{
    // An empty result, when systemctl is not on the search path, turns off both the reload and
    // stopUnit.
    return BoardAutostart(boardProgram, configHomeOfThisUser(),
                          QStandardPaths::findExecutable(QStringLiteral("systemctl")), prompts,
                          QLatin1String(packagedUnitFile));
}

bool BoardAutostart::isOn() const
{
    // The link only has to be a symbolic link, even a dangling one.
    return QFileInfo::exists(entryFile()) && QFileInfo(enableLink()).isSymLink();
}

bool BoardAutostart::switchOn()
{
    m_failure.clear();
    // Refused before any file is written.
    if (!fitsOnOneLine(m_boardProgram))
        return fail(QStringLiteral("switchOn"),
                    QStringLiteral("the board's path %1 holds a line break or another control "
                                   "character")
                        .arg(m_boardProgram));
    const bool written =
        writeFromTemplate(entryFile(), commandForEntry(m_boardProgram)) && writeUnit();
    reloadUnits();
    return written;
}

bool BoardAutostart::switchOff()
{
    m_failure.clear();
    bool removedAll = true;
    // remove is called before the && so every file is tried even after one has failed; m_failure
    // then holds the last failure.
    for (const QString& file : {enableLink(), unitFile(), entryFile()})
        removedAll = remove(file) && removedAll;
    reloadUnits();
    return removedAll;
}

void BoardAutostart::stopUnit()
{
    // Runs only when a systemctl was found and the enable link exists; the stop is started and not
    // waited for.
    if (m_systemctl.isEmpty() || !QFileInfo(enableLink()).isSymLink())
        return;
    if (!m_prompts.startDetached(m_systemctl, {QStringLiteral("--user"), QStringLiteral("stop"),
                                               QLatin1String(unitName)}))
        qCWarning(lcAdmin).noquote() << "BoardAutostart::stopUnit:" << m_systemctl
                                     << "could not be started; systemd may restart the board";
}

QString BoardAutostart::entryFile() const
{
    return m_configHome + QStringLiteral("/autostart/") + QLatin1String(entryName);
}

QString BoardAutostart::unitFile() const
{
    return m_configHome + QStringLiteral("/systemd/user/") + QLatin1String(unitName);
}

QString BoardAutostart::enableLink() const
{
    return m_configHome + QStringLiteral("/systemd/user/graphical-session.target.wants/") +
           QLatin1String(unitName);
}

// A copy in the user's folder would hide the packaged unit from systemd: it goes.
bool BoardAutostart::writeUnit()
{
    // With no packaged unit given, or none on disk, the unit is copied from the template and the
    // link points at that copy.
    if (!m_packagedUnit.isEmpty() && QFileInfo(m_packagedUnit).isFile())
        return remove(unitFile()) && link(m_packagedUnit, enableLink());
    return writeFromTemplate(unitFile(), commandForUnit(m_boardProgram)) &&
           link(unitFile(), enableLink());
}

bool BoardAutostart::writeFromTemplate(const QString& target, const QString& boardCommand)
{
    const QString routine = QStringLiteral("writeFromTemplate");
    // The template has the target's file name in the board program's folder, so writing
    // .../autostart/brevix-board.desktop reads brevix-board.desktop beside the program.
    QFile source(QFileInfo(m_boardProgram).absolutePath() + QLatin1Char('/') +
                 QFileInfo(target).fileName());
    if (!source.open(QIODevice::ReadOnly))
        return fail(routine, QStringLiteral("the template %1 cannot be read: %2")
                                 .arg(source.fileName(), source.errorString()));
    QString text = QString::fromUtf8(source.readAll());
    if (!text.contains(marker))
        return fail(routine, QStringLiteral("the template %1 has no place for the board's path")
                                 .arg(source.fileName()));
    text.replace(marker, boardCommand);
    if (!makeFolderFor(target))
        return false;
    // The target is replaced only on commit, so a failed write leaves any earlier file as it was.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0 || !out.commit())
        return fail(routine,
                    QStringLiteral("%1 cannot be written: %2").arg(target, out.errorString()));
    return true;
}

bool BoardAutostart::makeFolderFor(const QString& file)
{
    const QString folder = QFileInfo(file).absolutePath();
    // mkpath also succeeds when the folder is already there.
    if (QDir().mkpath(folder))
        return true;
    return fail(QStringLiteral("makeFolderFor"),
                QStringLiteral("the folder %1 cannot be made").arg(folder));
}

bool BoardAutostart::link(const QString& target, const QString& linkFile)
{
    // Whatever is at the link's place is removed first, since QFile::link does not overwrite an
    // existing file.
    if (!makeFolderFor(linkFile) || !remove(linkFile))
        return false;
    if (QFile::link(target, linkFile))
        return true;
    return fail(QStringLiteral("link"), QStringLiteral("the link %1 cannot be made").arg(linkFile));
}

// A dangling link counts as there: it is removed like any other.
bool BoardAutostart::remove(const QString& file)
{
    const QFileInfo info(file);
    // exists follows the link, so isSymLink is needed to catch a link whose target is gone.
    if (!info.exists() && !info.isSymLink())
        return true;
    QFile existing(file);
    if (existing.remove())
        return true;
    return fail(QStringLiteral("remove"),
                QStringLiteral("%1 cannot be removed: %2").arg(file, existing.errorString()));
}

bool BoardAutostart::fail(const QString& routine, const QString& why)
{
    // Always returns false, so callers can return its result directly.
    m_failure = why;
    qCWarning(lcAdmin).noquote() << QStringLiteral("BoardAutostart::%1:").arg(routine) << why;
    return false;
}

// The user manager reads unit files only when told; a failure leaves them for the next log-in.
void BoardAutostart::reloadUnits()
{
    if (m_systemctl.isEmpty())
        return;
    if (!m_prompts.startDetached(m_systemctl,
                                 {QStringLiteral("--user"), QStringLiteral("daemon-reload")}))
        qCWarning(lcAdmin).noquote() << "BoardAutostart::reloadUnits:" << m_systemctl
                                     << "could not be started; the user manager reads the "
                                        "unit at the next log-in";
}
