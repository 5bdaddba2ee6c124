/*
 * Tidies and checks typed slide text; each rule works on the text alone.
 */
#include "EntryRules.h"

#include "Blanks.h"

#include <QLocale>

namespace EntryRules
{

QString trimSpaces(const QString& text)
{
    return Blanks::trimmed(text);
}

QString trimBodyEnd(const QString& storedText)
{
    QString text = trimSpaces(storedText);
    const qsizetype length = text.size();
    // Only the last two characters go, and only when the first of them is CR: "Hi\r\n" becomes
    // "Hi".
    if (length >= 2 && text.at(length - 2) == QLatin1Char('\r'))
        text.truncate(length - 2);
    return text;
}

bool isAcceptedSlideSpeed(const QString& text)
{
    if (text.isEmpty())
        return true;
    bool ok = false;
    // The C locale reads a dot as the decimal point whatever the user's locale: "2.5" passes and
    // "2,5" does not.
    const double seconds = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && seconds >= 2 && seconds <= 60;
}

bool isRefusedComboKey(const QString& typed)
{
    if (typed.size() != 1)
        return false;
    const ushort code = typed.at(0).unicode();
    return code >= 32 && code <= 190;
}

} // namespace EntryRules
