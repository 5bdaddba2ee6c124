// brevix-render [INSTALL_FOLDER] OUTPUT_FOLDER [--size WIDTHxHEIGHT]
//               [--at "YYYY-MM-DD HH:MM" | --date YYYY-MM-DD] [--all]
//               [--rotation 0|90|180|270]
// Draws the slides of an install folder into PNG files as the board shows them; without
// INSTALL_FOLDER, those of the folder the board itself would use.
#include "Clock.h"
#include "DataFolder.h"
#include "ScreenRotation.h"
#include "SlidePngExporter.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QRegularExpression>
#include <cstdio>
#include <stdexcept>

namespace
{
// Code 2 marks a usage error and 1 marks any other failure, each printed with the tool's prefix.
int fail(const QString& message, int code = 1)
{
    std::fprintf(stderr, "brevix-render: %s\n", qPrintable(message));
    return code;
}

bool parseSize(const QString& text, QSize& size)
{
    // Both sides have one to five digits with a lowercase x between them, so "1920X1080" or "1920
    // x 1080" do not match, and "10x10" matches but fails the 16-to-8192 range below.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return false;
    size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    return size.width() >= 16 && size.height() >= 16 && size.width() <= 8192 &&
           size.height() <= 8192;
}
} // namespace

int main(int argc, char* argv[])
{
    // Drawing text needs a GUI application, but never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Draws the slides of a Brevix install folder into PNG files."));
    parser.addHelpOption();
    parser.addPositionalArgument(
        QStringLiteral("INSTALL_FOLDER"),
        QStringLiteral("the folder that holds BrevixDB.mdb (default: the one the board uses)"),
        QStringLiteral("[INSTALL_FOLDER]"));
    parser.addPositionalArgument(QStringLiteral("OUTPUT_FOLDER"),
                                 QStringLiteral("where the PNG files go"));
    const QCommandLineOption sizeOption(
        QStringLiteral("size"), QStringLiteral("picture size (default 1920x1080)"),
        QStringLiteral("WIDTHxHEIGHT"), QStringLiteral("1920x1080"));
    const QCommandLineOption atOption(
        QStringLiteral("at"),
        QStringLiteral("the moment whose slides to draw, as the board shows them then "
                       "(default now)"),
        QStringLiteral("YYYY-MM-DD HH:MM"));
    const QCommandLineOption dateOption(
        QStringLiteral("date"),
        QStringLiteral("the day whose slides to draw, at the current time of day"),
        QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption allOption(QStringLiteral("all"),
                                       QStringLiteral("every slide, whatever its date and time"));
    const QCommandLineOption rotationOption(
        QStringLiteral("rotation"),
        QStringLiteral("how far the screen is turned clockwise, in degrees (default: the "
                       "board's setting); --size stays the screen's"),
        QStringLiteral("0|90|180|270"));
    parser.addOptions({sizeOption, atOption, dateOption, allOption, rotationOption});
    // parse, not process, so errors come back here and end with code 2 under the tool's prefix.
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(parser.errorText(), 2);
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    const QStringList folders = parser.positionalArguments();
    // With one folder it is the output folder; with two, the first is the install folder, and
    // folders.last() is always the output.
    if (folders.size() != 1 && folders.size() != 2)
        return fail(QStringLiteral("expected [INSTALL_FOLDER] OUTPUT_FOLDER (see --help)"), 2);

    QSize size;
    if (!parseSize(parser.value(sizeOption), size))
        return fail(QStringLiteral("--size wants WIDTHxHEIGHT between 16 and 8192, not '%1'")
                        .arg(parser.value(sizeOption)),
                    2);
    std::optional<int> rotation;
    if (parser.isSet(rotationOption)) {
        rotation = ScreenRotation::parse(parser.value(rotationOption));
        // A blank value is refused as well as any value the parser rejects.
        if (!rotation || parser.value(rotationOption).trimmed().isEmpty())
            return fail(QStringLiteral("--rotation wants 0, 90, 180 or 270, not '%1'")
                            .arg(parser.value(rotationOption)),
                        2);
    }
    // Both set the clock, so giving both would be ambiguous.
    if (parser.isSet(atOption) && parser.isSet(dateOption))
        return fail(QStringLiteral("--at and --date each name the moment: give one of them"), 2);
    // The slide list and the footer's date and time both follow the chosen moment.
    Clock clock;
    if (parser.isSet(atOption)) {
        const QDateTime at =
            QDateTime::fromString(parser.value(atOption), QStringLiteral("yyyy-MM-dd HH:mm"));
        if (!at.isValid())
            return fail(QStringLiteral("--at wants \"YYYY-MM-DD HH:MM\", not '%1'")
                            .arg(parser.value(atOption)),
                        2);
        clock.setFixed(at);
    } else if (parser.isSet(dateOption)) {
        const QDate date = QDate::fromString(parser.value(dateOption), Qt::ISODate);
        if (!date.isValid())
            return fail(
                QStringLiteral("--date wants YYYY-MM-DD, not '%1'").arg(parser.value(dateOption)),
                2);
        // The day is fixed but the time is taken now, so the footer shows the chosen day at the
        // current hour and minute.
        clock.setFixed(QDateTime(date, QTime::currentTime()));
    }

    InstallFolder folder(folders.first());
    if (folders.size() == 1) {
        const DataFolder data = DataFolder::ofRunningProgram();
        // With no install folder named, the data folder the board uses is prepared first, and its
        // problem text ends the run with code 1.
        if (const auto problem = data.prepare())
            return fail(problem->text);
        folder = data.folder();
    }
    // Checked after the folder is chosen, so both paths meet the same test.
    if (const auto problem = firstInstallProblem(folder))
        return fail(QStringLiteral("%1 is not a complete install folder: %2")
                        .arg(folder.path(), problem->title));

    SlidePngExporter renderer(folder, clock);
    renderer.setRotation(rotation);
    try {
        // With a fixed clock this is the chosen moment, so the slide list and the footer agree.
        const QStringList written =
            renderer.render(folders.last(), size, clock.now(), parser.isSet(allOption));
        for (const QString& warning : renderer.warnings())
            std::fprintf(stderr, "brevix-render: warning: %s\n", qPrintable(warning));
        for (const QString& file : written)
            std::printf("%s\n", qPrintable(file));
        // An empty list still ends with code 0.
        if (written.isEmpty())
            std::printf("no slides to draw\n");
    } catch (const std::runtime_error& error) {
        // Errors from render become exit code 1.
        return fail(QString::fromStdString(error.what()));
    }
    return 0;
}
