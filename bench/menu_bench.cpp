// Prints how the menu items fare in numbers a shop may reach: the Menu Items window opened on
// 1,000 items that a few dozen slides use, until it is painted; and a 5,000-row spreadsheet
// file imported against 2,500 stored items, each time into a fresh copy of the database.
// Works on a copy of the sample install beside the program, its prices set out for de_DE.
// Usage: brevix-bench-menu [ROUNDS]
#include "AdminSession.h"
#include "BenchContent.h"
#include "BoardDatabase.h"
#include "BoardSchema.h"
#include "InstallFolder.h"
#include "ItemsCommandLine.h"
#include "MenuItemStore.h"
#include "MenuItemsWindow.h"
#include "MenuStyle.h"
#include "PriceFormat.h"
#include "Settings.h"
#include "SilentPrompts.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace
{
constexpr int windowItems = 1000;
constexpr int slidesUsingItems = 36;
constexpr int referencesPerSlide = 12;
constexpr int storedItems = 2500;
constexpr int fileRows = 5000;

QString itemName(int n)
{
    return QStringLiteral("Item %1").arg(n, 4, 10, QLatin1Char('0'));
}

// Prices from 1.00 to 40.99 and, for a few, above a thousand so that digit groups turn up.
QString plainPrice(int n, int variant = 0)
{
    const int cents = (n * 37 + variant * 11) % 4000 + 100 + (n % 97 == 0 ? 123400 : 0);
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

MenuItem storedItem(int n)
{
    MenuItem item;
    item.name = itemName(n);
    item.price = plainPrice(n);
    item.calories = n % 5 == 0 ? QString() : QString::number(80 + n % 700);
    item.allergens = n % 3 == 0 ? QStringLiteral("gluten; milk") : QString();
    item.soldOut = n % 17 == 0;
    if (n % 25 == 0) {
        item.nextPrice = plainPrice(n, 1);
        item.nextPriceFrom = QStringLiteral("2030-01-01 06:00");
    }
    return item;
}

// The menu holds exactly items 1 to count.
void storeItems(BoardDatabase& db, int count)
{
    QStringList names;
    for (const MenuItem& item : MenuItemStore::readAll(db))
        names << item.name;
    QList<MenuItemChange> changes;
    for (int n = 1; n <= count; ++n)
        changes.append({QString(), storedItem(n)});
    MenuItemStore::save(db, changes, names);
}

// Every slide's first two sections list items by reference, the slides sharing some of them.
void referToItems(BoardDatabase& db, int slides)
{
    BenchContent::growSlides(db, slides);
    QList<qint64> ids;
    for (QSqlQuery query = db.run(QStringLiteral("SELECT ID FROM BoardSlides")); query.next();)
        ids << query.value(0).toLongLong();
    db.run(QStringLiteral("BEGIN"));
    for (qsizetype slide = 0; slide < ids.size(); ++slide) {
        QStringList lines;
        for (int line = 0; line < referencesPerSlide; ++line) {
            const QString name = itemName(int(slide * 7 + line * 29) % (windowItems / 2) + 1);
            lines << QStringLiteral("%1  {%1}").arg(name);
        }
        const QString half = lines.mid(0, referencesPerSlide / 2).join(QStringLiteral("\r\n"));
        const QString rest = lines.mid(referencesPerSlide / 2).join(QStringLiteral("\r\n"));
        db.run(QStringLiteral("UPDATE BoardSlides SET %1 = ?, %2 = ? WHERE ID = ?")
                   .arg(BoardSchema::sectionColumn(1, "BodyText"),
                        BoardSchema::sectionColumn(2, "BodyText")),
               {half, rest, ids[slide]});
    }
    db.run(QStringLiteral("COMMIT"));
}

// Notes when a widget has been painted.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted = true;
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_painted = false;
};

// From the window's construction through reading the items to its table painted on screen;
// nothing when the table did not get every item or was not painted within ten seconds.
std::optional<double> openWindowMs(AdminSession& session, Prompts& prompts)
{
    QElapsedTimer timer;
    timer.start();
    MenuItemsWindow window(session, prompts);
    const QTableView* table = window.findChild<QTableView*>();
    PaintWatch watch(table->viewport());
    window.load();
    // The prompts keep quiet about a database that cannot be read: an empty table is no figure.
    if (table->model()->rowCount() != windowItems)
        return std::nullopt;
    window.show();
    // The table is painted with the rest of the window in one pass: when the loop returns
    // after it, the window is on screen.
    const QDeadlineTimer deadline(10000);
    while (!watch.painted() && !deadline.hasExpired())
        QCoreApplication::processEvents();
    if (!watch.painted())
        return std::nullopt;
    return timer.nsecsElapsed() / 1e6;
}

// Rows for the stored items 1 to 2,500, every other one with a new price or sold-out mark,
// and 2,500 new items after them; semicolon separated with a byte-order mark, the allergens
// quoted where they hold the separator.
QByteArray spreadsheetFile()
{
    // Prices as a German spreadsheet writes them: "3,50", "1.234,50", now and then with the sign.
    const PriceFormat plainly(PriceStyle{QStringLiteral("de_DE"), 2, false});
    const PriceFormat withSign(PriceStyle{QStringLiteral("de_DE"), 2, true});
    QString text = QStringLiteral("\uFEFFName;Price;Calories;Allergens;Sold Out\r\n");
    for (int n = 1; n <= fileRows; ++n) {
        MenuItem item = storedItem(n);
        if (n <= storedItems && n % 2 == 0) {
            item.price = plainPrice(n, 2);
            item.soldOut = !item.soldOut;
        }
        const QString allergens = item.allergens.isEmpty()
                                      ? QString()
                                      : QLatin1Char('"') + item.allergens + QLatin1Char('"');
        text += QStringLiteral("%1;%2;%3;%4;%5\r\n")
                    .arg(item.name, (n % 10 == 0 ? withSign : plainly).format(item.price),
                         item.calories, allergens,
                         item.soldOut ? QStringLiteral("Yes") : QStringLiteral("No"));
    }
    return text.toUtf8();
}

struct ImportRound {
    int exitCode = ItemsCommandLine::Done;
    double ms = 0;
    QString said;
    QString problems;
};

// Imports the file into a fresh copy of the database in its own folder.
ImportRound importOnce(const QString& database, const QString& file, const QString& folder)
{
    QDir().mkpath(folder);
    QFile::copy(database, InstallFolder(folder).databaseFile());
    const std::unique_ptr<BoardDatabase> db = BoardDatabase::open(InstallFolder(folder));
    const PriceFormat format(MenuStyle::read(Settings(db.get())).price);
    ImportRound round;
    QTextStream out(&round.said);
    QTextStream err(&round.problems);
    QElapsedTimer timer;
    timer.start();
    round.exitCode = ItemsCommandLine::importItems(*db, format, file, out, err);
    round.ms = timer.nsecsElapsed() / 1e6;
    return round;
}

void printSpread(const char* what, const QList<double>& times, double targetMs)
{
    std::printf("  %s: median %.1f ms, max %.1f ms over %lld rounds (target at most %.0f ms)\n",
                what, BenchContent::percentile(times, 0.5), BenchContent::percentile(times, 1.0),
                qlonglong(times.size()), targetMs);
}

bool benchWindow(const InstallFolder& install, int rounds)
{
    {
        const std::unique_ptr<BoardDatabase> db = BoardDatabase::open(install);
        storeItems(*db, windowItems);
        referToItems(*db, slidesUsingItems);
    }
    std::printf("Menu Items window, %d items, %d slides referring to %d of them each\n",
                windowItems, slidesUsingItems, referencesPerSlide);
    SilentPrompts prompts;
    AdminSession session(install);
    QList<double> times;
    for (int round = 0; round < rounds; ++round) {
        const std::optional<double> ms = openWindowMs(session, prompts);
        if (!ms) {
            std::fprintf(stderr, "brevix-bench-menu: the window did not show the %d items\n",
                         windowItems);
            return false;
        }
        times << *ms;
    }
    std::printf("  first opening: %.1f ms\n", times.first());
    printSpread("open (made, items read, painted)", times, 500);
    return true;
}

bool benchImport(const InstallFolder& install, const QString& work, int rounds)
{
    {
        const std::unique_ptr<BoardDatabase> db = BoardDatabase::open(install);
        storeItems(*db, storedItems);
    }
    const QString file = QDir(work).filePath(QStringLiteral("items.csv"));
    QFile csv(file);
    if (!csv.open(QIODevice::WriteOnly) || csv.write(spreadsheetFile()) < 0)
        return false;
    csv.close();
    std::printf("Import of a %d-row file (semicolons, de_DE prices, %lld KB) against %d items\n",
                fileRows, qlonglong(QFileInfo(file).size() / 1024), storedItems);
    QList<double> times;
    for (int round = 0; round < rounds; ++round) {
        const ImportRound done =
            importOnce(install.databaseFile(), file,
                       QDir(work).filePath(QStringLiteral("round%1").arg(round)));
        if (done.exitCode != ItemsCommandLine::Done) {
            std::fprintf(stderr, "brevix-bench-menu: the import failed:\n%s",
                         qPrintable(done.problems));
            return false;
        }
        if (round == 0)
            std::printf("  %s", qPrintable(done.said));
        times << done.ms;
    }
    printSpread("import (read, parsed, planned, saved)", times, 1000);
    return true;
}
} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 9;
    QTemporaryDir work;
    const QString installPath = QDir(work.path()).filePath(QStringLiteral("install"));
    // The slides' temperature would come from a port on loopback where nothing listens.
    BenchContent::copy(InstallFolder::ofRunningProgram().path(), installPath,
                       QStringLiteral("http://127.0.0.1:1"));
    const InstallFolder install(installPath);
    {
        const std::unique_ptr<BoardDatabase> db = BoardDatabase::open(install);
        Settings(db.get()).write(QStringLiteral("PriceLocale"), QStringLiteral("de_DE"));
    }
    if (!benchWindow(install, rounds) || !benchImport(install, work.path(), rounds))
        return 1;
    return 0;
}
