#pragma once

#include "MenuItem.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>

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
// The items comma separated under the header, UTF-8 without a byte-order mark, CRLF line ends,
// prices plain and Sold Out as Yes or No; read gives back the same fields.
QByteArray write(const QList<MenuItem>& items);
} // namespace ItemsCsv
