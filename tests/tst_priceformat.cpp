/*
 * Checks PriceFormat, which turns plain decimal amounts into the money text of a locale and reads
 * typed prices back into plain decimals. It also checks MenuItemRules, which tests menu items
 * against a PriceFormat and finds names used twice. A PriceFormat is built from a locale name, an
 * optional count of decimals and whether to show the currency symbol. The expected texts spell out
 * the exact space characters that Qt's locale data uses. Rule rows expect the field of the first
 * broken rule, or an empty field when the item breaks none.
 */
#include "MenuItemRules.h"
#include "PriceFormat.h"

#include <QtTest>

// Both types are fetched through QTest data columns, which need them registered as metatypes.
Q_DECLARE_METATYPE(MenuItem)
Q_DECLARE_METATYPE(std::optional<int>)

namespace
{
// Qt lays out a few currencies with a no-break space, and groups French digits with a narrow one.
const QString nbsp(QChar(0x00A0));
const QString narrowNbsp(QChar(0x202F));
// No count of decimals is given, so the currency's usual count applies: 0 for yen and 2 for
// dollars in the rows below.
const std::optional<int> usual;

// Fields left unset stay empty, and the rules accept an empty price as not given.
MenuItem item(const QString& name, const QString& price = {}, const QString& calories = {},
              const QString& nextPrice = {}, const QString& nextPriceFrom = {})
{
    MenuItem made;
    made.name = name;
    made.price = price;
    made.calories = calories;
    made.nextPrice = nextPrice;
    made.nextPriceFrom = nextPriceFrom;
    return made;
}
} // namespace

class TestPriceFormat : public QObject
{
    Q_OBJECT

private slots:
    void anAmountIsShownAsTheLocaleWritesMoney_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<std::optional<int>>("decimals");
        QTest::addColumn<bool>("symbol");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("shown");

        QTest::newRow("dollars: symbol ahead, comma groups")
            << "en_US" << std::optional(2) << true << "1234.5"
            << "$1,234.50";
        QTest::newRow("euros in Germany: symbol behind, dot groups, decimal comma")
            << "de_DE" << std::optional(2) << true << "1234.5"
            << "1.234,50" + nbsp + "€";
        // Zero decimals drop the fraction but keep the dot grouping.
        QTest::newRow("Colombian pesos without decimals keep their thousands")
            << "es_CO" << std::optional(0) << true << "11000"
            << "$11.000";
        QTest::newRow("yen show no decimals unless told") << "ja_JP" << usual << true << "1234"
                                                          << "￥1,234";
        QTest::newRow("dollars show cents unless told") << "en_US" << usual << true << "3.5"
                                                        << "$3.50";
        QTest::newRow("Indian grouping: lakhs") << "en_IN" << std::optional(2) << true << "1234567"
                                                << "₹12,34,567.00";
        QTest::newRow("French digits grouped with a narrow no-break space")
            << "fr_FR" << std::optional(2) << true << "1234.5"
            << "1" + narrowNbsp + "234,50" + nbsp + "€";
        QTest::newRow("a seven-digit amount without the symbol")
            << "de_DE" << std::optional(2) << false << "1234567.891"
            << "1.234.567,89";
        QTest::newRow("zero") << "en_US" << std::optional(2) << true << "0"
                              << "$0.00";
        // As a double, 2.675 lies just below 2.675 and would round to 2.67; the expected 2.68
        // shows that the decimal digits are rounded as text.
        QTest::newRow("2.675 rounds up, which binary floating point gets wrong")
            << "en_US" << std::optional(2) << false << "2.675"
            << "2.68";
        QTest::newRow("below the half rounds down")
            << "en_US" << std::optional(2) << false << "2.674"
            << "2.67";
        QTest::newRow("0.995 carries into the whole part")
            << "en_US" << std::optional(2) << false << "0.995"
            << "1.00";
        QTest::newRow("9.999 carries through every digit")
            << "en_US" << std::optional(2) << false << "9.999"
            << "10.00";
        // 999.995 becomes 1000.00, so the grouping is applied after the carry.
        QTest::newRow("a carry that adds a group")
            << "en_US" << std::optional(2) << false << "999.995"
            << "1,000.00";
        // With no decimals, 2.5 gives 3, not the 2 that rounding half to even would give.
        QTest::newRow("a half rounds away from zero, not to even")
            << "en_US" << std::optional(0) << false << "2.5"
            << "3";
        QTest::newRow("fewer decimals than shown are padded")
            << "en_US" << std::optional(3) << false << "3.5"
            << "3.500";
        QTest::newRow("leading zeros are not shown")
            << "en_US" << std::optional(2) << false << "007.50"
            << "7.50";
        // An 18-digit whole part is still formatted when the carry makes it 19 digits, while the
        // next row's 19-digit input is returned as given.
        QTest::newRow("the largest whole part, carried")
            << "en_US" << std::optional(2) << false << "999999999999999999.999"
            << "1,000,000,000,000,000,000.00";
        QTest::newRow("a whole part too long stands as it is")
            << "en_US" << std::optional(2) << false << "1234567890123456789"
            << "1234567890123456789";
        QTest::newRow("empty stays empty") << "en_US" << std::optional(2) << true << ""
                                           << "";
        // A comma is not a plain decimal point, even in a locale that writes one, so the text is
        // returned unchanged.
        QTest::newRow("a text that is not a plain decimal stands as it is")
            << "de_DE" << std::optional(2) << true << "3,50"
            << "3,50";
    }

    void anAmountIsShownAsTheLocaleWritesMoney()
    {
        QFETCH(QString, locale);
        QFETCH(std::optional<int>, decimals);
        QFETCH(bool, symbol);
        QFETCH(QString, amount);
        QFETCH(QString, shown);

        // The PriceFormat settings are given as locale, decimals and symbol, in that order.
        QCOMPARE(PriceFormat({locale, decimals, symbol}).format(amount), shown);
    }

    void aTypedPriceIsReadAsAPlainDecimal_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("plain");

        // When read is false, toPlain returns no value and plain is not checked.
        QTest::newRow("plain") << "en_US"
                               << "3.50" << true << "3.50";
        QTest::newRow("grouped dollars") << "en_US"
                                         << "1,234.50" << true << "1234.50";
        QTest::newRow("dollar sign ahead") << "en_US"
                                           << "$3.50" << true << "3.50";
        QTest::newRow("blanks and no-break spaces around and after the sign")
            << "en_US"
            << " $" + nbsp + "3.50" + nbsp << true << "3.50";
        // The decimal comma becomes a point, and the typed trailing zero is kept.
        QTest::newRow("decimal comma keeps the digits typed") << "de_DE"
                                                              << "3,50" << true << "3.50";
        QTest::newRow("grouped euros with the sign as Qt writes it")
            << "de_DE"
            << "1.234,50" + nbsp + "€" << true << "1234.50";
        QTest::newRow("euro sign ahead") << "de_DE"
                                         << "€ 3,5" << true << "3.5";
        // In German a dot is read as a decimal point here and in 0.995, but as a thousands group
        // in 1.234; these rows pin down those readings.
        QTest::newRow("plain in a dot-grouping locale") << "de_DE"
                                                        << "3.50" << true << "3.50";
        QTest::newRow("plain three decimals below one in a dot-grouping locale")
            << "de_DE"
            << "0.995" << true << "0.995";
        QTest::newRow("whole number") << "de_DE"
                                      << "11000" << true << "11000";
        QTest::newRow("a dot before three digits groups thousands") << "de_DE"
                                                                    << "1.234" << true << "1234";
        QTest::newRow("pesos grouped with dots") << "es_CO"
                                                 << "11.000" << true << "11000";
        QTest::newRow("pesos with the sign and a blank") << "es_CO"
                                                         << "$ 11.000" << true << "11000";
        QTest::newRow("millions grouped with dots") << "es_CO"
                                                    << "1.234.567" << true << "1234567";
        QTest::newRow("Indian grouping") << "en_IN"
                                         << "12,34,567.50" << true << "1234567.50";
        QTest::newRow("French groups typed with a plain space")
            << "fr_FR"
            << "1 234,50 €" << true << "1234.50";
        // Empty or blank input reads as an empty price rather than as a refusal.
        QTest::newRow("empty") << "en_US"
                               << "" << true << "";
        QTest::newRow("blanks only") << "en_US"
                                     << "  " << true << "";
        // At most three decimals are read, with either decimal mark.
        QTest::newRow("four decimals") << "en_US"
                                       << "3.5000" << false << "";
        QTest::newRow("four decimals after a comma") << "de_DE"
                                                     << "3,5000" << false << "";
        QTest::newRow("letters") << "en_US"
                                 << "3.5a" << false << "";
        QTest::newRow("two decimal points") << "en_US"
                                            << "1.2.3" << false << "";
        QTest::newRow("two decimal commas") << "de_DE"
                                            << "3,50,1" << false << "";
        QTest::newRow("a minus sign") << "en_US"
                                      << "-3.50" << false << "";
        // Under en_US, a comma followed by only two digits fits no group, so 3,50 is refused.
        QTest::newRow("a comma that is not a group where commas group") << "en_US"
                                                                        << "3,50" << false << "";
        QTest::newRow("dots that are not groups") << "de_DE"
                                                  << "1.23.456" << false << "";
        QTest::newRow("the sign alone") << "en_US"
                                        << "$" << false << "";
        // Only the locale's own currency sign is stripped; any other sign makes the text
        // unreadable.
        QTest::newRow("another currency's sign") << "en_US"
                                                 << "€3.50" << false << "";
    }

    void aTypedPriceIsReadAsAPlainDecimal()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(bool, read);
        QFETCH(QString, plain);

        const std::optional<QString> result =
            PriceFormat({locale, std::nullopt, true}).toPlain(typed);
        QCOMPARE(result.has_value(), read);
        if (read)
            QCOMPARE(*result, plain);
    }

    void anItemBreakingARuleNamesTheField_data()
    {
        QTest::addColumn<MenuItem>("item");
        QTest::addColumn<QString>("field");

        const QString sixty(60, u'x');
        QTest::newRow("a name of 60 characters") << item(sixty) << "";
        // A name may have 60 characters once the blanks around it are trimmed; 61 is too many.
        QTest::newRow("a name of 61 characters") << item(sixty + "x") << MenuItemRules::nameField;
        QTest::newRow("blanks around a name of 60 do not count") << item(" " + sixty + " ") << "";
        QTest::newRow("a name of blanks only") << item("   ") << MenuItemRules::nameField;
        QTest::newRow("a brace in the name") << item("Latte {large}") << MenuItemRules::nameField;
        QTest::newRow("a colon in the name") << item("Latte: large") << MenuItemRules::nameField;
        QTest::newRow("a line break in the name") << item("Latte\n") << MenuItemRules::nameField;
        QTest::newRow("no price") << item("Latte", "") << "";
        // Three decimals are accepted and four are not.
        QTest::newRow("three decimals") << item("Latte", "3.505") << "";
        QTest::newRow("four decimals") << item("Latte", "3.5050") << MenuItemRules::priceField;
        // The rules here use en_US, where 3,50 is not a valid price.
        QTest::newRow("a price in a locale's form")
            << item("Latte", "3,50") << MenuItemRules::priceField;
        QTest::newRow("calories") << item("Latte", "3.50", "120") << "";
        QTest::newRow("calories with a letter")
            << item("Latte", "3.50", "12a") << MenuItemRules::caloriesField;
        QTest::newRow("a planned price with its moment")
            << item("Latte", "3.50", "", "3.80", "2026-03-02 06:00") << "";
        // A planned price and its moment must be given together; the field named is the one left
        // empty.
        QTest::newRow("a planned price without its moment")
            << item("Latte", "3.50", "", "3.80", "") << MenuItemRules::nextPriceFromField;
        QTest::newRow("a moment without its planned price")
            << item("Latte", "3.50", "", "", "2026-03-02 06:00") << MenuItemRules::nextPriceField;
        // The moment must be written with leading zeros, which this row leaves out.
        QTest::newRow("a moment without leading zeros")
            << item("Latte", "3.50", "", "3.80", "2026-3-2 6:00")
            << MenuItemRules::nextPriceFromField;
        QTest::newRow("a planned price with four decimals")
            << item("Latte", "3.50", "", "3.8000", "2026-03-02 06:00")
            << MenuItemRules::nextPriceField;
    }

    void anItemBreakingARuleNamesTheField()
    {
        QFETCH(MenuItem, item);
        QFETCH(QString, field);

        // Only the first broken rule is reported, and the result is empty when the item breaks
        // none.
        const std::optional<MenuItemRules::Problem> problem =
            MenuItemRules::firstProblem(item, PriceFormat({"en_US", usual, true}));
        QCOMPARE(problem ? problem->field : QString(), field);
        // Each message begins with its field's text followed by " must ", which ties the field to
        // its message.
        if (problem)
            QVERIFY2(problem->message.startsWith(field + " must "), qPrintable(problem->message));
    }

    // A price is typed plainly or as the shop's locale writes it: the message shows both.
    void theMessagesSayWhatIsAllowed()
    {
        const PriceFormat german({"de_DE", usual, true});
        // The name message lists both the refused characters and the 1 to 60 range.
        QCOMPARE(MenuItemRules::firstProblem(item("{"), german)->message,
                 "Name must be 1 to 60 characters, without \"{\", \"}\", \":\" or a line break.");
        // The example in the locale's form comes from the German PriceFormat, so it carries the
        // no-break space before the euro sign.
        QCOMPARE(MenuItemRules::firstProblem(item("Latte", "3,5,0"), german)->message,
                 "Price must be an amount such as 3.50 or 3,50" + nbsp +
                     "€, with at most three decimals.");
        // With no price given, the calories rule is the first one broken.
        QCOMPARE(MenuItemRules::firstProblem(item("Latte", "", "12a"), german)->message,
                 "Calories must be a whole number, such as 120.");
    }

    void aNameUsedTwiceIsFound_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("duplicate");

        // Latte and Iced Latte differ, so one name containing another is no duplicate.
        QTest::newRow("all different") << QStringList{"Latte", "Iced Latte", "Mocha"} << "";
        // Names compare without letter case; the first name that repeats an earlier one, LATTE, is
        // returned as written, ahead of mocha.
        QTest::newRow("in another letter case")
            << QStringList{"Latte", "Mocha", "LATTE", "mocha"} << "LATTE";
        // Blanks around a name are ignored when comparing, but they are kept in the returned name.
        QTest::newRow("with blanks around") << QStringList{"Latte", " Latte "} << " Latte ";
    }

    void aNameUsedTwiceIsFound()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, duplicate);

        QList<MenuItem> items;
        for (const QString& name : names)
            items.append(item(name));
        // When there is no duplicate, the expected name is empty.
        QCOMPARE(MenuItemRules::firstDuplicateName(items).value_or(QString()), duplicate);
    }
};

QTEST_GUILESS_MAIN(TestPriceFormat)
#include "tst_priceformat.moc"
