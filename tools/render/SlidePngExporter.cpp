#include "SlidePngExporter.h"

#include "BoardDatabase.h"
#include "BoardQueries.h"
#include "BoardSettings.h"
#include "BoardState.h"
#include "SlideComposer.h"
#include "SlideSurface.h"
#include "WeatherClient.h"

#include <QDir>
#include <QSaveFile>
#include <stdexcept>

SlidePngExporter::SlidePngExporter(const InstallFolder& folder, const Clock& clock)
    : m_folder(folder), m_clock(clock), m_painter(folder, clock)
{
}

QString SlidePngExporter::fileNameFor(int position, const QString& slideName)
{
    QString name;
    for (const QChar c : slideName)
        name += (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') ||
                 c == QLatin1Char('_'))
                    ? c
                    : QLatin1Char('_');
    return QStringLiteral("%1 %2.png").arg(position, 2, 10, QLatin1Char('0')).arg(name.trimmed());
}

static std::runtime_error failure(const QString& message)
{
    return std::runtime_error(message.toStdString());
}

QStringList SlidePngExporter::render(const QString& outputFolder, const QSize& size,
                                     const QDateTime& moment, bool all)
{
    m_warnings.clear();
    if (!QDir().mkpath(outputFolder))
        throw failure(QStringLiteral("Cannot make the output folder %1").arg(outputFolder));

    std::unique_ptr<BoardDatabase> db;
    std::unique_ptr<ReaderRecordset> slides;
    try {
        db = BoardDatabase::open(m_folder);
        slides = all ? BoardQueries::openAllSlides(*db) : BoardQueries::openDaySlides(*db, moment);
    } catch (const DbError& error) {
        throw failure(
            QStringLiteral("Cannot read %1: %2").arg(m_folder.databaseFile(), error.message()));
    }
    const QString zip = BoardSettings::zipCode(db.get());
    const WeatherClient weather(BoardSettings::weatherSiteAddress(db.get()));

    SlideSurface surface;
    surface.resize(size);
    BoardState state;
    QStringList written;
    for (int position = 1; !slides->isEof(); slides->moveNext(), ++position) {
        const SlideRecord& slide = slides->current();
        try {
            m_painter.prepare(slide, surface, state, [&] { return weather.fncGetWeather(zip); });
            SlideComposer::fncShowBoard(surface, slide, state, m_clock);
        } catch (const DbError& error) {
            // As on the board: what was drawn stays.
            m_warnings << QStringLiteral("%1: drawing stopped: %2")
                              .arg(slide.text("SlideName"), error.message());
        }
        state.boardMessage.clear();

        const QString file =
            QDir(outputFolder).filePath(fileNameFor(position, slide.text("SlideName")));
        QSaveFile out(file);
        if (!out.open(QIODevice::WriteOnly) || !surface.composed().save(&out, "PNG") ||
            !out.commit())
            throw failure(QStringLiteral("Cannot write %1: %2").arg(file, out.errorString()));
        written << file;
    }
    return written;
}
