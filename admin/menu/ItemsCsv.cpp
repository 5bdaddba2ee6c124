#include "ItemsCsv.h"

#include "MenuItemRules.h"
#include "PriceFormat.h"

#include <QStringDecoder>
#include <algorithm>
#include <csv.h>

namespace
{
const QByteArray byteOrderMark("\xEF\xBB\xBF");

bool isBlankByte(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isBlank(QByteArrayView line)
{
    return std::all_of(line.begin(), line.end(), isBlankByte);
}

// A line break never falls inside a UTF-8 sequence, so each line can be checked alone.
bool isUtf8(QByteArrayView line)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder(line);
    return !decoder.hasError();
}

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// Where the line starting at start ends, its line end included: CR LF, LF, or a CR alone as
// older Mac spreadsheets write it.
qsizetype endOfLine(QByteArrayView text, qsizetype start)
{
    const auto found = std::find_if(text.begin() + start, text.end(), isLineEnd);
    if (found == text.end())
        return text.size();
    const qsizetype end = found - text.begin() + 1;
    return *found == '\r' && end < text.size() && text[end] == '\n' ? end + 1 : end;
}

// The first comma or semicolon outside quotes in the first line that is not blank; a file of
// one column has neither and reads the same either way.
char separatorOf(QByteArrayView text)
{
    bool quoted = false;
    bool content = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        if (quoted)
            continue;
        if (c == ',' || c == ';')
            return c;
        if (isLineEnd(c) && content)
            break;
        content = content || !isBlankByte(c);
    }
    return ',';
}

// Gathers what the parser calls back with, row by row, with the line each row starts on.
struct Gathering {
    CsvSheet sheet;
    QStringList fields;
    int rowLine = 0;
    bool rowEnded = false;
};

void takeField(void* data, size_t length, void* context)
{
    auto& gathering = *static_cast<Gathering*>(context);
    gathering.fields.append(
        QString::fromUtf8(static_cast<const char*>(data), static_cast<qsizetype>(length)));
}

// A row of empty cells is what a spreadsheet writes for a blank line.
void takeRow(int, void* context)
{
    auto& gathering = *static_cast<Gathering*>(context);
    gathering.rowEnded = true;
    const bool empty = std::all_of(gathering.fields.cbegin(), gathering.fields.cend(),
                                   [](const QString& field) { return field.isEmpty(); });
    if (!empty)
        gathering.sheet.rows.append({gathering.rowLine, gathering.fields});
    gathering.fields.clear();
}

class Parser
{
public:
    explicit Parser(char separator)
    {
        // Strict: a stray or unclosed quote would otherwise run fields together, or take in the
        // rest of the file as one field, without a word.
        m_ready = csv_init(&m_parser, CSV_STRICT | CSV_STRICT_FINI) == 0;
        if (m_ready)
            csv_set_delim(&m_parser, static_cast<unsigned char>(separator));
    }
    ~Parser()
    {
        if (m_ready)
            csv_free(&m_parser);
    }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    bool ready() const { return m_ready; }
    bool parse(QByteArrayView text, Gathering& gathering)
    {
        const auto length = static_cast<size_t>(text.size());
        return csv_parse(&m_parser, text.data(), length, takeField, takeRow, &gathering) == length;
    }
    bool finish(Gathering& gathering)
    {
        return csv_fini(&m_parser, takeField, takeRow, &gathering) == 0;
    }
    bool outOfMemory() { return csv_error(&m_parser) != CSV_EPARSE; }

private:
    csv_parser m_parser{};
    bool m_ready = false;
};

QString outOfMemory()
{
    return QStringLiteral("There is not enough memory to read the file.");
}

QString misplacedQuote()
{
    return QStringLiteral("A quote is out of place: a field with quotes in it is written in "
                          "quotes, each quote in it doubled.");
}

CsvSheet problemAt(int line, const QString& message)
{
    return {{}, CsvProblem{line, message}};
}

// Fed a line at a time, so each row learns the line it starts on: the first line that is not
// blank after the previous row ended.
CsvSheet parse(QByteArrayView text)
{
    Parser parser(separatorOf(text));
    if (!parser.ready())
        return problemAt(0, outOfMemory());
    Gathering gathering;
    bool inRow = false;
    int line = 0;
    for (qsizetype start = 0; start < text.size();) {
        ++line;
        const qsizetype end = endOfLine(text, start);
        const QByteArrayView lineText = text.sliced(start, end - start);
        start = end;
        if (!isUtf8(lineText))
            return problemAt(line, QStringLiteral("The text is not UTF-8; save the file as "
                                                  "CSV in UTF-8."));
        const bool blank = isBlank(lineText);
        if (!inRow && !blank)
            gathering.rowLine = line;
        gathering.rowEnded = false;
        if (!parser.parse(lineText, gathering))
            return problemAt(line, parser.outOfMemory() ? outOfMemory() : misplacedQuote());
        inRow = !gathering.rowEnded && (inRow || !blank);
    }
    if (!parser.finish(gathering))
        return problemAt(gathering.rowLine,
                         QStringLiteral("A quoted field that starts on this line is never "
                                        "closed."));
    return gathering.sheet;
}

QString csvField(const QString& text, QChar separator)
{
    // Blanks around an unquoted field are not part of it when read back.
    const bool needsQuotes = text.contains(separator) || text.contains(QLatin1Char('"')) ||
                             text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ||
                             (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()));
    if (!needsQuotes)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvLine(const QStringList& fields, QChar separator)
{
    QStringList quoted;
    for (const QString& field : fields)
        quoted.append(csvField(field, separator));
    return quoted.join(separator) + QLatin1String("\r\n");
}
} // namespace

CsvSheet ItemsCsv::read(const QByteArray& bytes)
{
    QByteArrayView text(bytes);
    if (text.startsWith(byteOrderMark))
        text = text.sliced(byteOrderMark.size());
    return parse(text);
}

QByteArray ItemsCsv::write(const QList<MenuItem>& items, const PriceFormat& format)
{
    using namespace MenuItemRules;
    // Where a comma is the decimal mark, spreadsheets separate with semicolons.
    const QChar separator =
        format.locale().decimalPoint() == QLatin1String(",") ? QLatin1Char(';') : QLatin1Char(',');
    QString text =
        csvLine({nameField, priceField, caloriesField, allergensField, soldOutField}, separator);
    for (const MenuItem& item : items) {
        const QString soldOut = item.soldOut ? QStringLiteral("Yes") : QStringLiteral("No");
        text += csvLine(
            {item.name, format.typedForm(item.price), item.calories, item.allergens, soldOut},
            separator);
    }
    return text.toUtf8();
}
