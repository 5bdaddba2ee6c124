#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>

class BoardDatabase;
class InstallFolder;
class PriceFormat;

// The menu items to and from a spreadsheet's CSV file without a window, for scripts: what was
// done goes to out, what went wrong to err, and the exit code says which.
namespace ItemsCommandLine
{
enum ExitCode {
    Done = 0,
    // The file was refused or could not be read or written, or the command line is incomplete.
    FileRefused = 1,
    // The database could not be opened, read or written.
    DatabaseFailed = 2,
};

// Whether the program's first argument asks for one of these commands.
bool isCommand(const QString& argument);
// Runs "--import-items FILE" or "--export-items FILE" (arguments after the program's name) on
// the folder's database, as its Brevix.conf names it.
int run(const QStringList& arguments, InstallFolder folder, QTextStream& out, QTextStream& err);

// Applies the file in one transaction when no row is refused; otherwise prints each refusal
// with its line and changes nothing. Items the file does not name stay.
int importItems(BoardDatabase& db, const PriceFormat& format, const QString& file, QTextStream& out,
                QTextStream& err);
// Writes every item, replacing the file only once all of it is written.
int exportItems(BoardDatabase& db, const PriceFormat& format, const QString& file, QTextStream& out,
                QTextStream& err);
} // namespace ItemsCommandLine
