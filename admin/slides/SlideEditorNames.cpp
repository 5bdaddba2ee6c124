/*
 * Maps slide columns to the object names of the editor's controls, and lists the controls that
 * each editor action walks. section() builds the six control names and six label names of one of
 * seven menu sections from a fixed table. fieldMap() and drawnTextBoxes() are built from
 * section(), so changing a row changes both. Every list is built once into a function-local static
 * and returned by reference, so callers always read the same object.
 */
#include "SlideEditorNames.h"

#include "BoardSchema.h"

namespace SlideEditorNames
{
namespace
{
// Joins the prefix with each number in the order given; for example ("Label", {11, 13}) gives
// "Label11", "Label13".
QStringList names(const char* prefix, std::initializer_list<int> numbers)
{
    QStringList list;
    for (int n : numbers)
        list << QLatin1String(prefix) + QString::number(n);
    return list;
}
} // namespace

Section section(int number)
{
    // One row per section: the numbers behind its Text and Combo names, then its six label
    // numbers.
    struct Row {
        int headerText, headerSize, headerName, bodyText, bodySize, bodyName;
        std::initializer_list<int> labels;
    };
    static const Row rows[] = {
        {7, 5, 6, 10, 8, 7, {11, 13, 14, 18, 16, 15}},
        {12, 10, 9, 14, 12, 11, {22, 20, 19, 26, 24, 23}},
        {16, 14, 13, 18, 16, 15, {30, 28, 27, 34, 32, 31}},
        {20, 18, 17, 22, 20, 19, {38, 36, 35, 42, 40, 39}},
        {24, 22, 21, 26, 24, 23, {46, 44, 43, 50, 48, 47}},
        {9, 27, 28, 8, 25, 26, {25, 29, 33, 12, 17, 21}},
        {13, 31, 32, 11, 29, 30, {49, 51, 52, 37, 41, 45}},
    };
    // Precondition: number is 1 to 7, one per entry of rows. For example, section(6) gives header
    // Text9 with size Combo27 and name Combo28, and body Text8 with Combo25 and Combo26.
    const Row& row = rows[number - 1];
    const auto text = [](int n) { return QStringLiteral("Text%1").arg(n); };
    const auto combo = [](int n) { return QStringLiteral("Combo%1").arg(n); };
    return {text(row.headerText),      combo(row.headerSize), combo(row.headerName),
            text(row.bodyText),        combo(row.bodySize),   combo(row.bodyName),
            names("Label", row.labels)};
}

const QList<Binding>& fieldMap()
{
    // Built once, on the first call, by an immediately invoked lambda. Its order is the order in
    // which show() and values() visit the controls.
    static const QList<Binding> map = [] {
        QList<Binding> m{{"SlideName", "Text1"},
                         {"SlideSpeed", "Text2"},
                         {"SlideFontColor", "Text4"},
                         {"SlideBackGroundImage", "Combo35"},
                         {"CompanyNameHeaderText", "Text3"},
                         {"CompanyNameHeaderFontSize", "Combo1"},
                         {"CompanyNameHeaderFontName", "Combo2"},
                         {"SlideSubHeaderText", "Text5"},
                         {"SlideSubHeaderTextFontSize", "Combo3"},
                         {"SlideSubHeaderFontName", "Combo4"},
                         {"SlideHasDateOnlyDate", "Check1"},
                         {"SlideDisplayOnlyDate", "DTPicker1"},
                         {"ShowDateTime", "Check2"},
                         {"ShowCurrentTemp", "Check3"}};
        for (int n = 1; n <= 7; ++n) {
            const Section s = section(n);
            const auto column = [n](const char* part) {
                return BoardSchema::sectionColumn(n, part);
            };
            // Each section adds six bindings: header text, its two font combos, body text, then
            // its two font combos. The columns are named by BoardSchema::sectionColumn(n, part).
            m << Binding{column("HeaderText"), s.headerText};
            // Sections 6 and 7 are shown name before size.
            if (n <= 5)
                m << Binding{column("HeaderFontSize"), s.headerSize}
                  << Binding{column("HeaderFontName"), s.headerName};
            else
                m << Binding{column("HeaderFontName"), s.headerName}
                  << Binding{column("HeaderFontSize"), s.headerSize};
            m << Binding{column("BodyText"), s.bodyText};
            if (n <= 5)
                m << Binding{column("BodyFontSize"), s.bodySize}
                  << Binding{column("BodyFontName"), s.bodyName};
            else
                m << Binding{column("BodyFontName"), s.bodyName}
                  << Binding{column("BodyFontSize"), s.bodySize};
        }
        m << Binding{"SlideLineVisible", "Combo33"} << Binding{"SlideLineThickness", "Combo34"}
          << Binding{"SlideType", "Combo36"};
        return m;
    }();
    return map;
}

const QStringList& textBoxes()
{
    // Nineteen names, in the order the boxes are emptied.
    static const QStringList list =
        names("Text", {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 16, 18, 20, 22, 24, 26});
    return list;
}

const QStringList& drawnTextBoxes()
{
    static const QStringList list = [] {
        // Text3 and Text5 come first, then each section's header and body text box in section
        // order, 16 names in all.
        QStringList boxes{QStringLiteral("Text3"), QStringLiteral("Text5")};
        for (int n = 1; n <= 7; ++n)
            boxes << section(n).headerText << section(n).bodyText;
        return boxes;
    }();
    return list;
}

const QStringList& comboBoxesCleared()
{
    // The same 36 combos as comboBoxesForNewSlide. The only difference is that Combo5 and Combo6
    // come first here rather than after Combo4.
    static const QStringList list =
        names("Combo", {5,  6,  33, 34, 35, 36, 1,  2,  3,  4,  8,  7,  9,  10, 12, 11, 14, 13,
                        16, 15, 18, 17, 20, 19, 22, 21, 24, 23, 27, 28, 25, 26, 31, 32, 29, 30});
    return list;
}

const QStringList& comboBoxesForNewSlide()
{
    static const QStringList list =
        names("Combo", {33, 34, 35, 36, 1,  2,  3,  4,  5,  6,  8,  7,  9,  10, 12, 11, 14, 13,
                        16, 15, 18, 17, 20, 19, 22, 21, 24, 23, 27, 28, 25, 26, 31, 32, 29, 30});
    return list;
}

const QStringList& fontNameCombos()
{
    // Sixteen combos: the header's and sub header's name combos, plus each section's headerName
    // and bodyName from section(). The size list below pairs up the same way.
    static const QStringList list =
        names("Combo", {2, 4, 6, 7, 9, 11, 13, 15, 17, 19, 21, 23, 28, 26, 32, 30});
    return list;
}

const QStringList& fontSizeCombos()
{
    static const QStringList list =
        names("Combo", {1, 3, 31, 29, 5, 8, 10, 12, 14, 16, 18, 20, 22, 24, 27, 25});
    return list;
}

} // namespace SlideEditorNames
