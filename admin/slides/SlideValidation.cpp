/*
 * Finds the first blank or unreadable entry in a slide before it is saved, reading controls only
 * through a callback that maps a control name to its text. firstGap checks in a fixed order: the
 * slide-wide fields, then each of sections 1 to 6 whose header text is filled, then section seven.
 * Section seven's body is required unless the type is one of the two split types. showTimesGap
 * checks the show-time boxes and the weekday string. Each returns a Gap with the message, title
 * and control to focus, plus a tab index for section gaps, or nullopt when nothing is missing.
 */
#include "SlideValidation.h"

#include "SlideEditorNames.h"
#include "SlideSchedule.h"

#include <QStringList>

namespace SlideValidation
{
namespace
{

// Pairs a control name with the message shown when that control is empty.
struct Required {
    const char* control;
    const char* message;
};

// Slide-wide fields, checked always.
const Required slideFields[] = {
    {"Text1", "The Slide Name field is blank."},
    {"Text2", "The Slide Speed field is blank."},
    {"Text3", "The Slide Company Name Header Text field is blank."},
    {"Text4", "The Slide Font Color field is blank."},
    {"Text5", "The Slide Sub Header Text field is blank."},
    {"Combo35", "The Background Image field is blank."},
    {"Combo1", "The Slide Header Text Font Size field is blank."},
    {"Combo2", "The Slide Header Text Font Name field is blank."},
    {"Combo3", "The Slide Sub Header Text Font Size field is blank."},
    {"Combo4", "The Slide Sub Header Text Font Name field is blank."},
    {"Combo33", "The Slide Line Visible field is blank."},
    {"Combo34", "The Slide Line Thickness field is blank."},
    {"Combo36", "The Slide Type field is blank."},
};

// The messages read "Menu Section" up to section 3's body font size, "Menu section" from
// section 3's body font name on.
QString sectionMessage(int section, const char* what)
{
    // qstrcmp compares the text, not the pointer, so "Body Font Name" passed from partNames
    // matches here.
    const bool capital = section < 3 || (section == 3 && qstrcmp(what, "Body Font Name") != 0);
    return QStringLiteral("Menu %1 %2 %3 has not been set.")
        .arg(capital ? QStringLiteral("Section") : QStringLiteral("section"))
        .arg(section)
        .arg(QLatin1String(what));
}

// The order matches the tested array in firstGap; section seven's body takes entries 2 to 4 by
// adding 2 to its index.
const char* const partNames[] = {"Header Font Size", "Header Font Name", "Body Text",
                                 "Body Font Size", "Body Font Name"};

} // namespace

std::optional<Gap> firstGap(const std::function<QString(const QString&)>& textOf)
{
    // The search returns at the first empty field, so the user is shown one gap at a time in this
    // order.
    for (const Required& field : slideFields) {
        const QString control = QLatin1String(field.control);
        // Slide-wide gaps get tab -1 because they belong to no section tab; the final flag is true
        // only for Text4.
        if (textOf(control).isEmpty())
            return Gap{QLatin1String(field.message), QStringLiteral("Empty Field"), control, -1,
                       control == QLatin1String("Text4")};
    }

    const QString missing = QStringLiteral("Missing Entry");
    for (int section = 1; section <= 6; ++section) {
        const SlideEditorNames::Section names = SlideEditorNames::section(section);
        // A section with empty header text counts as unused, and its other fields are not required
        // even when filled.
        if (textOf(names.headerText).isEmpty())
            continue;
        const QString tested[] = {names.headerSize, names.headerName, names.bodyText,
                                  names.bodySize, names.bodyName};
        for (int part = 0; part < 5; ++part) {
            // The tab index is section minus one, so a gap in section 1 points to tab 0 and one in
            // section seven to tab 6.
            if (textOf(tested[part]).isEmpty())
                return Gap{sectionMessage(section, partNames[part]), missing, tested[part],
                           section - 1};
        }
    }

    // Section 7 is the footer in the split layouts: its body is not needed there.
    const SlideEditorNames::Section seven = SlideEditorNames::section(7);
    // Section seven follows the same rule: with no header text, nothing further is checked.
    if (textOf(seven.headerText).isEmpty())
        return std::nullopt;
    // Combo36 cannot be empty at this point, since the slide-wide loop has already returned for a
    // blank type.
    const QString type = textOf(QStringLiteral("Combo36"));
    const bool single = type == QLatin1String("Single");
    // Header size and name are required in every layout; only the wording depends on whether the
    // type is exactly "Single".
    if (textOf(seven.headerSize).isEmpty())
        return Gap{single ? QStringLiteral("Menu section 7 Header Font Size has not been set.")
                          : QStringLiteral("Menu Footer Section Font Size has not been set."),
                   missing, seven.headerSize, 6};
    if (textOf(seven.headerName).isEmpty())
        return Gap{single ? QStringLiteral("Menu section 7 Header Font Name has not been set.")
                          : QStringLiteral("Menu Footer Section Font Name has not been set."),
                   missing, seven.headerName, 6};
    // Only these two exact texts skip the body check, so Single, and any other type text, still
    // needs section seven's body text, size and name.
    if (type == QLatin1String("Split Double") || type == QLatin1String("Split Double - Free Text"))
        return std::nullopt;
    const QString body[] = {seven.bodyText, seven.bodySize, seven.bodyName};
    for (int part = 0; part < 3; ++part) {
        if (textOf(body[part]).isEmpty())
            return Gap{sectionMessage(7, partNames[part + 2]), missing, body[part], 6};
    }
    return std::nullopt;
}

std::optional<Gap> showTimesGap(const QString& typedStart, const QString& typedEnd,
                                const QString& weekdays)
{
    // Blanks around a time are no error, as the summary beside the boxes reads them.
    const QString start = typedStart.trimmed();
    const QString end = typedEnd.trimmed();
    // A negative result is taken as "not a time", and it is reported only when the trimmed box is
    // not empty.
    const int from = SlideSchedule::minutesOf(start);
    const int until = SlideSchedule::minutesOf(end);
    if (!start.isEmpty() && from < 0)
        return Gap{QStringLiteral("The Show From field is not a time. Enter a time such as 06:30, "
                                  "or leave it empty to show the slide from midnight."),
                   QStringLiteral("Show From - Input Error"), QStringLiteral("txtShowFrom")};
    if (!end.isEmpty() && until < 0)
        return Gap{QStringLiteral("The Show Until field is not a time. Enter a time such as "
                                  "11:00, or leave it empty to show the slide until midnight."),
                   QStringLiteral("Show Until - Input Error"), QStringLiteral("txtShowUntil")};
    // The start must be a valid time for this check, so it catches "06:30" against " 06:30", which
    // are equal after trimming.
    if (from >= 0 && from == until)
        return Gap{QStringLiteral("Show From and Show Until are the same time. Enter the time the "
                                  "slide stops showing, or leave both empty to show it all day."),
                   QStringLiteral("Show Times Are The Same"), QStringLiteral("txtShowUntil")};
    // A '1' anywhere in the string counts as a ticked day, so "0000100" passes and "0000000"
    // fails.
    if (!weekdays.contains(QLatin1Char('1')))
        return Gap{QStringLiteral("No day is ticked under Show On. Tick each day of the week the "
                                  "slide should show on."),
                   QStringLiteral("No Show Day"), QStringLiteral("chkShowOnMon")};
    return std::nullopt;
}

} // namespace SlideValidation
