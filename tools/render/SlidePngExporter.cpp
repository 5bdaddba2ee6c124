/*
 * Draws every slide the board would show into PNG files, one after another in list order. render
 * opens the database (a chain board's own copy when the file exists, otherwise through the install
 * folder) and reads the whole slide list, the rotation and the weather settings. It then feeds one
 * SlideRequest through m_drawer per slide, carrying each drawn slide's state into the next. The
 * temperature comes from a callback that waits on the weather site whenever the drawer calls it. A
 * drawing error becomes a warning, while a database or file error throws std::runtime_error.
 */
#include "SlidePngExporter.h"

#include "BoardDatabase.h"
#include "BoardQueries.h"
#include "BoardSchema.h"
#include "Clock.h"
#include "MenuItemStore.h"
#include "ReaderRecordset.h"
#include "ScreenRotation.h"
#include "Settings.h"
#include "SlideBoards.h"
#include "SlideSurface.h"
#include "WeatherClient.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

SlidePngExporter::SlidePngExporter(const InstallFolder& folder, const Clock& clock)
    : m_folder(folder), m_clock(clock), m_drawer(folder, clock)
{
}

QString SlidePngExporter::fileNameFor(int position, const QString& slideName)
{
    // Any character other than a letter, digit, space, hyphen or underscore becomes an underscore,
    // and the position is padded to at least two digits: 3 and "Soup/Salad!" give "03
    // Soup_Salad_.png", and an empty name gives "03 .png".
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
    // Cleared first, so warnings() speaks of this call only.
    m_warnings.clear();
    if (!QDir().mkpath(outputFolder))
        throw failure(QStringLiteral("Cannot make the output folder %1").arg(outputFolder));

    std::unique_ptr<BoardDatabase> db;
    QList<SlideRecord> slides;
    int rotation = 0;
    try {
        db = openBoardDatabase();
        slides = readSlides(*db, moment, all);
        // A rotation given through setRotation wins; otherwise ScreenRotation decides from the
        // folder's configured rotation and the database.
        rotation =
            m_rotation ? *m_rotation : ScreenRotation(m_folder.config().rotation()).read(db.get());
    } catch (const DbError& error) {
        throw failure(
            QStringLiteral("Cannot read %1: %2").arg(m_folder.databaseFile(), error.message()));
    }
    const QString zip = Settings(db.get()).zipCode();
    const WeatherClient weather(Settings(db.get()).weatherSiteAddress());

    // One pass of the board: what a slide leaves, such as its board message, meets the next.
    SlideRequest request;
    request.size = size;
    request.rotation = rotation;
    // Captures weather and zip by reference, which holds because both live until render returns;
    // each call is a blocking fetch.
    request.temperature = [&] { return weather.fncGetWeather(zip); };
    // A chain's board draws with its own prices; otherwise the shared ones.
    request.menu = std::make_shared<const Menu>(
        MenuItemStore::readMenu(*db, chainBoard().value_or(QString())));
    QStringList written;
    for (int position = 1; position <= slides.size(); ++position) {
        const SlideRecord& slide = slides.at(position - 1);
        request.slide = slide;
        // Each slide's moment comes from the clock, not from the moment argument, which only
        // chooses the slides.
        request.moment = m_clock.now();
        request.tableHoldsSlides = tableHoldsSlides(*db);
        const DrawnSlide drawn = m_drawer.draw(request);
        // Carried into the next request, so a slide sees what the one before it left.
        request.state = drawn.state;
        // The slide is still written below, with whatever was drawn before the error.
        if (drawn.error)
            // As on the board: what was drawn stays.
            m_warnings << QStringLiteral("%1: drawing stopped: %2")
                              .arg(slide.text("SlideName"), drawn.error->message());
        written << write(
            drawn.surface,
            QDir(outputFolder).filePath(fileNameFor(position, slide.text("SlideName"))));
    }
    return written;
}

std::optional<QString> SlidePngExporter::chainBoard() const
{
    const BrevixConfig& config = m_folder.config();
    // Only the PostgreSql engine makes a chain board.
    if (config.engine() != BrevixConfig::Engine::PostgreSql)
        return std::nullopt;
    return config.boardName();
}

std::unique_ptr<BoardDatabase> SlidePngExporter::openBoardDatabase() const
{
    // A chain's board shows its own copy; before its first copy there is only the server.
    if (chainBoard() && QFileInfo::exists(m_folder.databaseFile()))
        return BoardDatabase::openFile(m_folder.databaseFile(), BoardSchema::databasePassword());
    return BoardDatabase::open(m_folder);
}

QList<SlideRecord> SlidePngExporter::readSlides(BoardDatabase& db, const QDateTime& moment,
                                                bool all) const
{
    const std::optional<QString> board = chainBoard();
    std::unique_ptr<ReaderRecordset> list;
    if (all)
        list = BoardQueries::openAllSlides(db);
    else if (board)
        list = BoardQueries::openDaySlides(db, moment, *board);
    else
        list = BoardQueries::openDaySlides(db, moment);
    // Read whole before any drawing: a server ends a list still being read when the same
    // connection is asked anything else.
    QList<SlideRecord> slides;
    // For a chain board, even the full list keeps only the slides SlideBoards::showsOn admits for
    // that board.
    for (; !list->isEof(); list->moveNext()) {
        if (!board || SlideBoards::showsOn(list->current(), *board))
            slides << list->current();
    }
    return slides;
}

bool SlidePngExporter::tableHoldsSlides(BoardDatabase& db) const
{
    try {
        // A DbError here, while drawing, gets the same user message as one raised while opening.
        return BoardQueries::countSlides(db) != 0;
    } catch (const DbError& error) {
        throw failure(
            QStringLiteral("Cannot read %1: %2").arg(m_folder.databaseFile(), error.message()));
    }
}

QString SlidePngExporter::write(const SlideSurface& surface, const QString& file)
{
    QSaveFile out(file);
    // The calls short-circuit, and without commit QSaveFile discards its temporary file, so a
    // failed write leaves no partial PNG under the final name.
    if (!out.open(QIODevice::WriteOnly) || !surface.composed().save(&out, "PNG") || !out.commit())
        throw failure(QStringLiteral("Cannot write %1: %2").arg(file, out.errorString()));
    return file;
}
