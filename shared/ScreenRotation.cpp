/*
 * Reads and checks a screen rotation: parse accepts only the listed degrees, parseOrNone falls
 * back to 0 with a warning, and read prefers the configured value, else the stored setting,
 * remembering a refused text so repeated reads warn once.
 */
#include "ScreenRotation.h"

#include "DbError.h"
#include "Logging.h"
#include "Settings.h"

const QList<int>& ScreenRotation::choices()
{
    static const QList<int> degrees{0, 90, 180, 270};
    return degrees;
}

std::optional<int> ScreenRotation::parse(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    bool ok = false;
    const int degrees = trimmed.toInt(&ok);
    if (!ok || !choices().contains(degrees))
        return std::nullopt;
    return degrees;
}

int ScreenRotation::parseOrNone(const QString& text, const QString& where)
{
    if (const std::optional<int> degrees = parse(text))
        return *degrees;
    qCWarning(lcBoard).noquote() << where << "is" << text
                                 << "- not 0, 90, 180 or 270: the screen is taken as not turned";
    return 0;
}

int ScreenRotation::read(BoardDatabase* db)
{
    if (m_configured)
        return *m_configured;
    QString stored;
    try {
        stored = Settings(db).read(column());
    } catch (const DbError& error) {
        if (error.kind() != DbError::Kind::NoCurrentRow)
            throw;
    }
    if (const std::optional<int> degrees = parse(stored)) {
        m_refused.clear();
        return *degrees;
    }
    // The same refused text as last time gives 0 without a second warning.
    if (stored == m_refused)
        return 0;
    m_refused = stored;
    return parseOrNone(stored, QStringLiteral("The setting %1").arg(column()));
}
