#include "SlideJobs.h"

#include "BoardDatabase.h"
#include "BoardSchema.h"
#include "Clock.h"
#include "DbError.h"
#include "SlideCycle.h"

SlideJobs::SlideJobs(const InstallFolder& folder, const Clock& clock)
    : m_folder(folder), m_clock(clock)
{
}

std::unique_ptr<BoardDatabase> SlideJobs::openDatabase(const InstallFolder& folder)
{
    return BoardDatabase::openFile(folder.databaseFile(), BoardSchema::databasePassword(),
                                   SlideCycle::busyTimeoutMs);
}

SlideJob SlideJobs::slide(const SlideRecord& slide, const BoardState& state,
                          const QDateTime& moment, const QString& routine) const
{
    SlideJob job;
    job.request.slide = slide;
    job.request.state = state;
    // Read here: the temperature service lives on this thread.
    const QString temperature = slide.isTrue(QStringLiteral("ShowCurrentTemp")) && m_temperature
                                    ? m_temperature()
                                    : QString();
    job.request.temperature = [temperature] { return temperature; };
    // The footer tells the time at which the slide goes on screen.
    job.request.moment = moment;
    // The table is counted on the preparer's thread, so no slide change waits on the database.
    job.openConnection = [folder = m_folder] { return openDatabase(folder); };
    job.routine = routine;
    job.boardName = m_boardName;
    return job;
}

SlideJob SlideJobs::fallback(const QString& cause, const BoardState& state) const
{
    SlideJob job;
    job.request.state = state;
    job.request.fallbackMessage = m_fallbackMessage;
    job.fallbackCause = cause;
    return job;
}

SlideJob SlideJobs::failed(const DbError& error, const QString& routine,
                           const BoardState& state) const
{
    const QString cause =
        error.kind() == DbError::Kind::NoCurrentRow
            ? QStringLiteral("no slides for %1").arg(m_clock.today().toString(Qt::ISODate))
            : QStringLiteral("%1: %2").arg(routine, error.describe());
    return fallback(cause, state);
}
