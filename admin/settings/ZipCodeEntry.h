#pragma once

#include <QString>

// What the zip code prompt accepts: five digits, or more of which the first five are kept.
namespace ZipCodeEntry
{

struct Result {
    QString zip;  // what to store, when accepted
    QString text; // the refusal, when not
    QString title;
    bool accepted() const { return !zip.isEmpty(); }
};

Result check(const QString& answer);
QString promptText(const QString& currentZip);

} // namespace ZipCodeEntry
