/*
 * Turns a command line into one import or export. run checks the arguments and the installation's
 * configuration. runOnDatabase then opens the database and reads the price format from its
 * settings, and the chosen command reads or writes the CSV file. Database and file failures are
 * logged with the error's full description and printed to err with the short message; every path
 * returns one ExitCode.
 */
#include "ItemsCommandLine.h"

#include "BoardDatabase.h"
#include "InstallFolder.h"
#include "ItemsCsv.h"
#include "ItemsImport.h"
#include "Logging.h"
#include "MenuItemStore.h"
#include "MenuStyle.h"
#include "PriceFormat.h"
#include "Settings.h"

#include <QFile>
#include <QSaveFile>

namespace
{
const QString importOption = QStringLiteral("--import-items");
const QString exportOption = QStringLiteral("--export-items");

int databaseFailed(const QString& doing, const DbError& error, QTextStream& err)
{
    qCWarning(lcAdmin).noquote() << doing << "failed:" << error.describe();
    err << doing << " failed: " << error.message() << Qt::endl;
    return ItemsCommandLine::DatabaseFailed;
}

int fileFailed(const QString& file, const QString& why, QTextStream& err)
{
    qCWarning(lcAdmin).noquote() << "The items file" << file << "cannot be used:" << why;
    err << file << ": " << why << Qt::endl;
    return ItemsCommandLine::FileRefused;
}

// A refused plan is printed line by line and returns FileRefused, because the file is at fault,
// not the database.
int refuse(const ImportPlan& plan, QTextStream& err)
{
    for (const QString& line : ItemsImport::refusalLines(plan))
        err << line << Qt::endl;
    err << "Nothing was imported." << Qt::endl;
    return ItemsCommandLine::FileRefused;
}

int runOnDatabase(const QString& option, const QString& file, const InstallFolder& folder,
                  QTextStream& out, QTextStream& err)
{
    std::unique_ptr<BoardDatabase> db;
    try {
        db = BoardDatabase::open(folder);
    } catch (const DbError& error) {
        return databaseFailed(QStringLiteral("Opening the database"), error, err);
    }
    // Prices are written and read in the price style that the board's settings hold.
    const PriceFormat format(MenuStyle::read(Settings(db.get())).price);
    if (option == exportOption)
        return ItemsCommandLine::exportItems(*db, format, file, out, err);
    return ItemsCommandLine::importItems(*db, format, file, out, err);
}
} // namespace

bool ItemsCommandLine::isCommand(const QString& argument)
{
    return argument == importOption || argument == exportOption;
}

int ItemsCommandLine::run(const QStringList& arguments, InstallFolder folder, QTextStream& out,
                          QTextStream& err)
{
    // Only an option and one file are accepted: "--import-items" alone, or with two files, gets
    // the usage line and FileRefused.
    if (arguments.size() != 2 || !isCommand(arguments.first())) {
        err << "Use: Admin-Brevix " << importOption << " FILE, or " << exportOption << " FILE"
            << Qt::endl;
        return FileRefused;
    }
    // A configuration problem counts as a database failure, since the database cannot be opened
    // without it.
    if (const std::optional<InstallProblem> problem = readConfiguration(folder)) {
        err << problem->text << Qt::endl;
        return DatabaseFailed;
    }
    return runOnDatabase(arguments[0], arguments[1], folder, out, err);
}

int ItemsCommandLine::importItems(BoardDatabase& db, const PriceFormat& format, const QString& file,
                                  QTextStream& out, QTextStream& err)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return fileFailed(file, input.errorString(), err);
    // Parse problems are not handled here: the sheet, whatever it holds, goes to
    // ItemsImport::plan.
    const CsvSheet sheet = ItemsCsv::read(input.readAll());
    ImportPlan plan;
    try {
        plan = ItemsImport::plan(sheet, MenuItemStore::readAll(db), format);
        if (!plan.canApply())
            return refuse(plan, err);
        // A file that changes nothing writes nothing, yet still prints its counts and returns
        // Done.
        if (!plan.changes.isEmpty())
            MenuItemStore::save(db, plan.changes);
    } catch (const DbError& error) {
        const int code = databaseFailed(QStringLiteral("Importing the items"), error, err);
        // The save is one transaction, so a failure in it leaves the items as they were.
        err << "Nothing was imported." << Qt::endl;
        return code;
    }
    out << "Imported " << file << ": " << plan.added.size() << " added, " << plan.changed.size()
        << " changed, " << plan.unchanged.size() << " unchanged." << Qt::endl;
    return Done;
}

int ItemsCommandLine::exportItems(BoardDatabase& db, const PriceFormat& format, const QString& file,
                                  QTextStream& out, QTextStream& err)
{
    QList<MenuItem> items;
    try {
        // Items are read before the file is opened, so a database failure never touches the file.
        items = MenuItemStore::readAll(db);
    } catch (const DbError& error) {
        return databaseFailed(QStringLiteral("Reading the items"), error, err);
    }
    QSaveFile output(file);
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed open,
    // write or commit leaves any existing file as it was and returns FileRefused.
    if (!output.open(QIODevice::WriteOnly) || output.write(ItemsCsv::write(items, format)) < 0 ||
        !output.commit())
        return fileFailed(file, output.errorString(), err);
    out << "Exported " << items.size() << " items to " << file << "." << Qt::endl;
    return Done;
}
