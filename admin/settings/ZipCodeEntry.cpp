#include "ZipCodeEntry.h"

#include "Blanks.h"

namespace ZipCodeEntry
{

Result check(const QString& answer)
{
    const QString typed = Blanks::trimmed(answer);
    if (typed.isEmpty())
        return {QString(), QStringLiteral("You didn't enter a zip code. No changes were made."),
                QStringLiteral("No Text Entered")};
    if (typed.size() < 5)
        return {QString(),
                QStringLiteral("You didn't enter a 5 digit zip code. No changes were made."),
                QStringLiteral("Error - Less Than Five Digits")};
    // Digits only: a sign, a decimal point or an exponent would pass a general number test
    // but make no zip code the weather site can look up.
    for (const QChar c : typed) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {QString(),
                    QStringLiteral("You didn't enter a proper number in a 5 digit zip code "
                                   "format. No changes were made."),
                    QStringLiteral("Error - Not A Number")};
    }
    return {typed.left(5), QString(), QString()};
}

QString promptText(const QString& currentZip)
{
    return QStringLiteral("Enter your 5 digit zip code here. This zip code will be used to get the "
                          "weather when the temperature feature is used.\r\n\r\nCurrent Zip code "
                          "= %1\r\n\r\nIf you are currently running the board, and using the "
                          "temperature option then you need to restart the board if you change "
                          "the zip code.")
        .arg(currentZip);
}

} // namespace ZipCodeEntry
