#pragma once

#include "MenuItem.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>

class PriceFormat;

// One row of a CSV file and the line of the file it starts on: a quoted line break makes a
// row span lines, and people look for a refused row by the number their editor shows.
struct CsvRow {
    int line = 0;
    QStringList fields;
};

// What stops a file or one of its rows, at a line of the file.
struct CsvProblem {
    int line = 0;
    QString message;
};

// A file's rows in order, the header row first, or what stops the file from being read.
struct CsvSheet {
    QList<CsvRow> rows;
    std::optional<CsvProblem> problem;
};

// The menu items as a spreadsheet keeps them: a CSV file as spreadsheets write it, one item a
// row under the header Name, Price, Calories, Allergens, Sold Out.
namespace ItemsCsv
{
// Reads UTF-8 text with or without a byte-order mark, comma or semicolon separated (whichever
// the header line uses outside quotes), CRLF, LF or CR line ends, quoted fields holding separators,
// doubled quotes and line breaks. Blank lines, and rows of empty cells only, are skipped.
CsvSheet read(const QByteArray& bytes);
// The items under the header, UTF-8 without a byte-order mark, CRLF line ends, prices as the
// locale types them without grouping ("2,675" in de_DE, where "2.675" reads as thousands) and
// Sold Out as Yes or No; comma separated, or semicolon where the decimal mark is a comma.
// Imported with the same format, every item reads back unchanged.
QByteArray write(const QList<MenuItem>& items, const PriceFormat& format);
} // namespace ItemsCsv
