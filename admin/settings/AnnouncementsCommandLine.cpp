/*
 * Handles the admin program's announcement command line: either clearing every announcement or
 * adding one with text, an optional header and board list, shown from now for a number of minutes.
 * run parses the arguments into a Request, checks the install folder, opens the database and hands
 * the request to apply. Results go to out, failures to err and the log, and the return value is
 * one of Done, BadInput or DatabaseFailed.
 */
#include "AnnouncementsCommandLine.h"

#include "Announcements.h"
#include "BoardDatabase.h"
#include "Clock.h"
#include "InstallFolder.h"
#include "Logging.h"

#include <optional>

namespace
{
const QString announceOption = QStringLiteral("--announce");
const QString clearOption = QStringLiteral("--clear-announcements");

const QString usage =
    QStringLiteral("Use: Admin-Brevix --announce TEXT [--header TEXT] [--boards NAMES] "
                   "[--minutes N], or Admin-Brevix --clear-announcements");

struct Request {
    bool clear = false;
    Announcement announcement;
    // Used when --minutes is not given.
    int minutes = AnnouncementsCommandLine::defaultMinutes;
};

// The value after an option; empty when there is none.
std::optional<QString> valueAfter(const QStringList& arguments, qsizetype& at)
{
    // Moves at onto the value when there is one, so the parse loop's own increment skips past it.
    // For "--announce Hi --minutes 5" the loop reads options at 0 and 2 only.
    if (at + 1 >= arguments.size())
        return std::nullopt;
    return arguments.at(++at);
}

// Nothing, with why in refusal, when the command line does not hold together.
std::optional<Request> parse(const QStringList& arguments, QString& refusal)
{
    Request request;
    // Clearing is recognised only as the first argument; --clear-announcements later on is
    // reported as an unknown option.
    if (arguments.first() == clearOption) {
        if (arguments.size() != 1) {
            refusal = QStringLiteral("--clear-announcements takes nothing after it.");
            return std::nullopt;
        }
        request.clear = true;
        return request;
    }
    for (qsizetype at = 0; at < arguments.size(); ++at) {
        const QString option = arguments.at(at);
        // The value is taken before the option is checked, so an option given last is refused as
        // needing a value even when the option itself is unknown.
        const std::optional<QString> value = valueAfter(arguments, at);
        if (!value) {
            refusal = QStringLiteral("%1 needs a value after it.").arg(option);
            return std::nullopt;
        }
        if (option == announceOption) {
            // A repeated option keeps its last value; values are trimmed, so "  Hi " is stored as
            // "Hi".
            request.announcement.text = value->trimmed();
        } else if (option == QLatin1String("--header")) {
            request.announcement.header = value->trimmed();
        } else if (option == QLatin1String("--boards")) {
            request.announcement.boards = value->trimmed();
        } else if (option == QLatin1String("--minutes")) {
            bool whole = false;
            // "5.5", "abc", "0" and "-3" are all refused; "90" gives 90 minutes.
            request.minutes = value->toInt(&whole);
            if (!whole || request.minutes <= 0) {
                refusal = QStringLiteral("--minutes needs a positive whole number, not \"%1\".")
                              .arg(*value);
                return std::nullopt;
            }
        } else {
            refusal = QStringLiteral("Unknown option %1.").arg(option);
            return std::nullopt;
        }
    }
    // Text of only spaces trims to empty and is refused here.
    if (request.announcement.text.isEmpty()) {
        refusal = QStringLiteral("--announce needs the text to show.");
        return std::nullopt;
    }
    return request;
}

int databaseFailed(const QString& doing, const DbError& error, QTextStream& err)
{
    // The log gets the full description, the console only the error's message.
    qCWarning(lcAdmin).noquote() << doing << "failed:" << error.describe();
    err << doing << " failed: " << error.message() << Qt::endl;
    return AnnouncementsCommandLine::DatabaseFailed;
}

QString whereShown(const Announcement& announcement)
{
    // An empty --boards value means the announcement goes to every board.
    return announcement.boards.isEmpty() ? QStringLiteral("every board")
                                         : QStringLiteral("the boards %1").arg(announcement.boards);
}

// The request is a copy, so filling in its times does not touch the caller's request.
int apply(BoardDatabase& db, Request request, const Clock& clock, QTextStream& out,
          QTextStream& err)
{
    if (request.clear) {
        try {
            const int cleared = Announcements::clearAll(db);
            out << "Cleared " << cleared << " announcements." << Qt::endl;
            return AnnouncementsCommandLine::Done;
        } catch (const DbError& error) {
            return databaseFailed(QStringLiteral("Clearing the announcements"), error, err);
        }
    }
    Announcement& announcement = request.announcement;
    announcement.startsAt = clock.now();
    // Seconds are computed in 64 bits so large minute counts do not overflow int; 90 minutes adds
    // 5400 seconds.
    announcement.endsAt = announcement.startsAt.addSecs(qint64(request.minutes) * 60);
    try {
        Announcements::add(db, announcement);
    } catch (const DbError& error) {
        return databaseFailed(QStringLiteral("Saving the announcement"), error, err);
    }
    // Reports the end time in local time, for example 90 minutes from 14:00 prints "until
    // 2024-05-01 15:30" style text in yyyy-MM-dd HH:mm form.
    out << "Announced \"" << announcement.text << "\" on " << whereShown(announcement) << " for "
        << request.minutes << (request.minutes == 1 ? " minute" : " minutes") << ", until "
        << announcement.endsAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")) << "."
        << Qt::endl;
    return AnnouncementsCommandLine::Done;
}
} // namespace

bool AnnouncementsCommandLine::isCommand(const QString& argument)
{
    return argument == announceOption || argument == clearOption;
}

int AnnouncementsCommandLine::run(const QStringList& arguments, InstallFolder folder,
                                  const Clock& clock, QTextStream& out, QTextStream& err)
{
    QString refusal;
    const std::optional<Request> request =
        arguments.isEmpty() ? std::nullopt : parse(arguments, refusal);
    if (!request) {
        // A newline follows the refusal only when there is one, so an empty refusal adds no blank
        // line.
        err << refusal << (refusal.isEmpty() ? "" : "\n") << usage << Qt::endl;
        err << "Nothing was written." << Qt::endl;
        return BadInput;
    }
    // A configuration problem ends with DatabaseFailed, not BadInput: the command line itself was
    // acceptable.
    if (const std::optional<InstallProblem> problem = readConfiguration(folder)) {
        err << problem->text << Qt::endl;
        return DatabaseFailed;
    }
    std::unique_ptr<BoardDatabase> db;
    try {
        db = BoardDatabase::open(folder);
    } catch (const DbError& error) {
        return databaseFailed(QStringLiteral("Opening the database"), error, err);
    }
    // The database opened here is released when run returns.
    return apply(*db, *request, clock, out, err);
}
