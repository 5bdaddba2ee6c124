#include "MenuStyle.h"

#include "Logging.h"
#include "Settings.h"

namespace
{
void ignored(const char* column, const QString& value, const char* instead)
{
    qCWarning(lcDb).noquote() << "MenuStyle: setting" << column << "holds" << value
                              << "which is not understood; using" << instead;
}

QString localeName(const Settings& settings)
{
    const QString name = settings.readOrEmpty(QStringLiteral("PriceLocale")).trimmed();
    // QLocale takes a name it does not know for the C locale: that would drop the currency.
    if (!name.isEmpty() && QLocale(name) == QLocale::c() && name != QLatin1String("C")) {
        ignored("PriceLocale", name, "the system's locale");
        return QString();
    }
    return name;
}

std::optional<int> decimals(const Settings& settings)
{
    const QString text = settings.readOrEmpty(QStringLiteral("PriceDecimals")).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (ok && value >= 0 && value <= 3)
        return value;
    ignored("PriceDecimals", text, "the currency's usual decimals");
    return std::nullopt;
}

bool symbol(const Settings& settings)
{
    const QString text = settings.readOrEmpty(QStringLiteral("PriceSymbol")).trimmed().toLower();
    if (text.isEmpty() || text == QLatin1String("yes") || text == QLatin1String("true") ||
        text == QLatin1String("-1") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("no") || text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    ignored("PriceSymbol", text, "yes");
    return true;
}

MenuStyle::SoldOut soldOutStyle(const Settings& settings)
{
    const QString text = settings.readOrEmpty(QStringLiteral("SoldOutStyle")).trimmed();
    if (text.compare(QLatin1String("Hide"), Qt::CaseInsensitive) == 0)
        return MenuStyle::SoldOut::Hide;
    if (!text.isEmpty() && text.compare(QLatin1String("Mark"), Qt::CaseInsensitive) != 0)
        ignored("SoldOutStyle", text, "Mark");
    return MenuStyle::SoldOut::Mark;
}
} // namespace

MenuStyle MenuStyle::read(const Settings& settings)
{
    MenuStyle style;
    style.price.localeName = localeName(settings);
    style.price.decimals = decimals(settings);
    style.price.symbol = symbol(settings);
    style.soldOut = soldOutStyle(settings);
    return style;
}
