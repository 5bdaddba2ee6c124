/*
 * Tests ItemReferences::expand and ItemReferences::namesIn, which find {Name}, {Name:kcal} and
 * {Name:allergens} references in menu text. expand replaces each reference with a value from the
 * lookup, sets soldOut when the price of a sold-out item is shown, and lists each reference it
 * could not resolve exactly as typed. A doubled brace stands for a literal brace, and a line break
 * of any kind inside braces spoils the reference. namesIn returns the item names without
 * consulting any lookup.
 */
#include "ItemReferences.h"

#include <QtTest>

// The menu the references are read against. The names are folded but not trimmed here, so a
// name handed over with its blanks still around it finds nothing.
static std::optional<ReferencedItem> lookup(const QString& name)
{
    // The four values feed the price, the calories, the allergens and the sold-out flag, as the
    // expected texts below show; cold brew is the only sold-out item.
    static const QHash<QString, ReferencedItem> items = {
        {QStringLiteral("latte"), {"3.80", "120", "Milk", false}},
        {QStringLiteral("tea"), {"2.50", "", "", false}},
        {QStringLiteral("cold brew"), {"4.20", "5", "Soy", true}},
        {QStringLiteral("flat white"), {"4.10", "150", "Milk, Soy", false}},
    };
    // The keys are already in folded case, so folding the argument is all the matching needs.
    const auto found = items.constFind(name.toCaseFolded());
    if (found == items.cend())
        return std::nullopt;
    return *found;
}

class TestItemReferences : public QObject
{
    Q_OBJECT

private slots:
    void expandsReferences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("soldOut");
        QTest::addColumn<QStringList>("unresolved");

        const QStringList none;
        // Colons outside braces mean nothing, so text with no braces comes back untouched.
        QTest::newRow("a text written before items existed stays as it is")
            << "Latte 3.50: ask: for oat milk"
            << "Latte 3.50: ask: for oat milk" << false << none;
        QTest::newRow("a price") << "Latte {Latte}"
                                 << "Latte 3.80" << false << none;
        QTest::newRow("the name in any letter case") << "{LATTE}"
                                                     << "3.80" << false << none;
        QTest::newRow("blanks around the name") << "{  Latte }"
                                                << "3.80" << false << none;
        QTest::newRow("a name with blanks inside") << "{ flat White }"
                                                   << "4.10" << false << none;
        QTest::newRow("calories") << "{Latte:kcal}"
                                  << "120 kcal" << false << none;
        QTest::newRow("the suffix in any letter case and with blanks")
            << "{ Latte : KCAL }"
            << "120 kcal" << false << none;
        // Tea's calories are empty, so the reference disappears along with its " kcal" unit:
        // "Tea{Tea:kcal}." gives "Tea.".
        QTest::newRow("no calories give no text") << "Tea{Tea:kcal}."
                                                  << "Tea." << false << none;
        QTest::newRow("allergens") << "Contains: {flat white:Allergens}"
                                   << "Contains: Milk, Soy" << false << none;
        // A sold-out item's price is shown as "Sold Out" and sets soldOut for the whole text.
        QTest::newRow("a sold-out price") << "Cold Brew {Cold Brew}"
                                          << "Cold Brew Sold Out" << true << none;
        QTest::newRow("a sold-out item's calories and allergens stand, sold out all the same")
            << "{cold brew:kcal}, {COLD BREW:allergens}"
            << "5 kcal, Soy" << true << none;
        QTest::newRow("several references on one line")
            << "{Latte} / {Tea} / {Cold Brew} / {Latte:kcal}"
            << "3.80 / 2.50 / Sold Out / 120 kcal" << true << none;
        QTest::newRow("doubled braces around a name are no reference")
            << "{{Latte}}"
            << "{Latte}" << false << none;
        // Trace: "{{" gives "{", "{Latte}" gives 3.80 and "}}" gives "}", so "{3.80}"; then
        // "{Tea}" gives 2.50 and the four closing braces left give "}}".
        QTest::newRow("doubled braces beside references") << "{{{Latte}}}, {Tea}}}}}"
                                                          << "{3.80}, 2.50}}" << false << none;
        QTest::newRow("an item that does not exist")
            << "{Mocha} and {Latte}"
            << "{Mocha} and 3.80" << false << QStringList{"{Mocha}"};
        QTest::newRow("blanks inside a name are not squeezed")
            << "{Flat  White}"
            << "{Flat  White}" << false << QStringList{"{Flat  White}"};
        QTest::newRow("a name holding a colon is no item")
            << "{Latte:kcal:allergens}"
            << "{Latte:kcal:allergens}" << false << QStringList{"{Latte:kcal:allergens}"};
        QTest::newRow("empty names")
            << "{} { } {:kcal}"
            << "{} { } {:kcal}" << false << QStringList{"{}", "{ }", "{:kcal}"};
        QTest::newRow("a suffix that is no field")
            << "{Latte:size} {Tea:} {Tea}"
            << "{Latte:size} {Tea:} 2.50" << false << QStringList{"{Latte:size}", "{Tea:}"};
        // An opening brace never closed leaves everything from it to the end untouched, reported
        // as a single unresolved piece.
        QTest::newRow("an opening brace never closed leaves the rest as typed")
            << "{Tea} then {Latte {{ and {Tea"
            << "2.50 then {Latte {{ and {Tea" << false << QStringList{"{Latte {{ and {Tea"};
        // A second opening brace before the close does not begin a new reference; "{Mocha {Latte}"
        // fails as one name, and the later "{Tea}" still expands.
        QTest::newRow("a name holding another opening brace")
            << "{Mocha {Latte} {Tea}"
            << "{Mocha {Latte} 2.50" << false << QStringList{"{Mocha {Latte}"};
        // A closing brace on its own stays in the text but is reported as "}".
        QTest::newRow("a lone closing brace") << "Tea} {Tea}"
                                              << "Tea} 2.50" << false << QStringList{"}"};
        // LF, CR, U+2028 and U+2029 each spoil a reference, whether they sit inside the name or at
        // either edge.
        const QStringList broken = {"{Lat\nte}", "{Latte\n}", "{\rLatte}",
                                    QStringLiteral("{Latte\u2028}"),
                                    QStringLiteral("{\u2029Latte}")};
        QTest::newRow("a name with a line break, of whatever kind")
            << broken.join(' ') + " {Tea}" << broken.join(' ') + " 2.50" << false << broken;
    }

    void expandsReferences()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(bool, soldOut);
        QFETCH(QStringList, unresolved);

        const ExpandedText expanded = ItemReferences::expand(text, lookup);
        QCOMPARE(expanded.text, expected);
        QCOMPARE(expanded.soldOut, soldOut);
        QCOMPARE(expanded.unresolved, unresolved);
    }

    // Text without braces comes back sharing the same data, so the pointers match and no copy is
    // made.
    void aTextWithoutBracesIsHandedBackWithoutACopy()
    {
        const QString text = QStringLiteral("Espresso 2.20").repeated(50);
        QCOMPARE(ItemReferences::expand(text, lookup).text.constData(), text.constData());
    }

    void namesTheReferencedItems_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");

        QTest::newRow("no references") << "Latte 3.50" << QStringList();
        // Names are matched without regard to case and kept in the spelling first used; Mocha is
        // listed although the lookup would not find it.
        QTest::newRow("each name once, spelt as first used, whether or not it exists")
            << "{latte} {LATTE:kcal} { Mocha } {Latte} {mocha:allergens}"
            << QStringList{"latte", "Mocha"};
        QTest::newRow("blanks inside a name kept")
            << "{ Flat White :allergens}" << QStringList{"Flat White"};
        // The suffix is split at the last colon, so the name here is "Tea:size"; expand, by
        // contrast, treats a name holding a colon as unresolved.
        QTest::newRow("the suffix is what follows the last colon")
            << "{Tea:size:kcal}" << QStringList{"Tea:size"};
        // A doubled-brace escape, an unknown suffix, an empty name, a brace inside a name and a
        // brace never closed each yield no name.
        QTest::newRow("escaped and malformed references name nothing")
            << "{{Latte}} {Tea:size} {} {Lat{te} } {Cold Brew" << QStringList();
    }

    void namesTheReferencedItems()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);

        QCOMPARE(ItemReferences::namesIn(text), names);
    }
};

QTEST_GUILESS_MAIN(TestItemReferences)
#include "tst_itemreferences.moc"
