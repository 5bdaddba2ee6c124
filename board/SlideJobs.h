#pragma once

#include "BoardState.h"
#include "InstallFolder.h"
#include "SlidePreparer.h"

#include <QDateTime>
#include <functional>
#include <memory>

class BoardDatabase;
class Clock;
class DbError;
class SlideRecord;

// What the slide cycle asks its preparer to draw: a slide of the day's list, or the fallback
// screen and why it shows.
class SlideJobs
{
public:
    SlideJobs(const InstallFolder& folder, const Clock& clock);

    // The board's own file, or on a server its offline copy; throws DbError.
    static std::unique_ptr<BoardDatabase> openDatabase(const InstallFolder& folder);

    // On a server: whose own prices the slides show.
    void setBoardName(const QString& name) { m_boardName = name; }
    void setTemperatureSource(std::function<QString()> source)
    {
        m_temperature = std::move(source);
    }
    // Printed over the fallback picture until a slide shows.
    void setFallbackMessage(const QString& message) { m_fallbackMessage = message; }

    // The slide as it goes on screen at moment.
    SlideJob slide(const SlideRecord& slide, const BoardState& state, const QDateTime& moment,
                   const QString& routine) const;
    SlideJob fallback(const QString& cause, const BoardState& state) const;
    // The fallback for a list that failed in routine, or ran empty.
    SlideJob failed(const DbError& error, const QString& routine, const BoardState& state) const;

private:
    InstallFolder m_folder;
    const Clock& m_clock;
    QString m_boardName;
    std::function<QString()> m_temperature;
    QString m_fallbackMessage;
};
