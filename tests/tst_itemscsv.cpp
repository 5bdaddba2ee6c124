/*
 * Tests the spreadsheet import and export of menu items. ItemsCsv::read parses the bytes, and
 * ItemsImport::plan compares the rows with the stored items under a PriceFormat built from a
 * locale; the result sorts them into added, changed, unchanged and refused. ItemsCsv::write must
 * produce text that plans back with no changes. ItemsCommandLine::run is also driven with
 * --import-items and --export-items against a TestInstall database, and its exit code, printed
 * text and the stored items are checked. Helpers in the unnamed namespace build items and render
 * them as bar-joined strings for comparison.
 */
#include "ItemsCommandLine.h"
#include "ItemsCsv.h"
#include "ItemsImport.h"
#include "MenuItemStore.h"
#include "MenuStyle.h"
#include "PriceFormat.h"
#include "Settings.h"
#include "TestInstall.h"

#include <QtTest>

namespace
{
// Sets only the five fields a spreadsheet row carries; the planned-price fields keep their
// defaults.
MenuItem item(const QString& name, const QString& price, const QString& calories = {},
              const QString& allergens = {}, bool soldOut = false)
{
    MenuItem made;
    made.name = name;
    made.price = price;
    made.calories = calories;
    made.allergens = allergens;
    made.soldOut = soldOut;
    return made;
}

// What the shop has before each import; the latte has a price planned ahead, which no
// spreadsheet column touches.
QList<MenuItem> storedItems()
{
    // The planned price and its start time sit outside every column, so an import that changes the
    // latte must still carry them through.
    MenuItem latte = item("Latte", "3.50", "120", "Milk");
    latte.nextPrice = "3.80";
    latte.nextPriceFrom = "2026-04-01 06:00";
    // The stored list holds Latte, then a Bagel already marked sold out.
    return {latte, item("Bagel", "2.25", "", "Gluten", true)};
}

QString describe(const MenuItem& item)
{
    // Fields in the order name|price|calories|allergens|sold out, so empty fields give adjacent
    // bars, as in "Tea|2.00|||no".
    return QStringList{item.name, item.price, item.calories, item.allergens,
                       item.soldOut ? "yes" : "no"}
        .join('|');
}

// "Latte -> Latte|3.80|120|Milk|no" for a change, "new -> ..." for an added item.
QStringList describe(const QList<MenuItemChange>& changes)
{
    QStringList lines;
    for (const MenuItemChange& change : changes)
        lines.append((change.original.isEmpty() ? QString("new") : change.original) + " -> " +
                     describe(change.item));
    return lines;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed QVERIFY here returns only from this helper, and the calling test carries on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The command as Admin-Brevix runs it, with what it prints.
struct CommandRun {
    // Stays -1 unless run returns, so a code that was never set can never pass for success.
    int exitCode = -1;
    QString out;
    QString err;
};

CommandRun runCommand(const QStringList& arguments, const InstallFolder& folder)
{
    CommandRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.exitCode = ItemsCommandLine::run(arguments, folder, out, err);
    return run;
}

// Only the locale name is set; every other PriceStyle field keeps its default.
PriceFormat formatOf(const QString& localeName)
{
    PriceStyle style;
    style.localeName = localeName;
    return PriceFormat(style);
}

// By default the file is planned under en_US against storedItems().
ImportPlan planOf(const QByteArray& file, const QString& localeName = "en_US",
                  const QList<MenuItem>& stored = storedItems())
{
    return ItemsImport::plan(ItemsCsv::read(file), stored, formatOf(localeName));
}
} // namespace

class TestItemsCsv : public QObject
{
    Q_OBJECT

private slots:
    void importPlansWhatTheFileSays_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<int>("unchanged");
        QTest::addColumn<QList<int>>("refusedLines");
        // Text the first refusal must hold, so a file's fault is named.
        QTest::addColumn<QString>("firstRefusal");

        QTest::newRow("comma separated with LF: a new item gets defaults, a stored one keeps "
                      "what the file leaves out")
            << QByteArray("Name,Price\nTea,2.00\nLatte,3.80\n") << "en_US"
            << QStringList{"new -> Tea|2.00|||no", "Latte -> Latte|3.80|120|Milk|no"} << 0
            << QList<int>{} << "";
        // The byte-order mark is dropped and the decimal comma is read under de_DE. Latte's "No"
        // matches what is stored, and the Bagel row matches its stored item exactly, giving one
        // unchanged.
        QTest::newRow("semicolons, byte-order mark, CRLF and 3,50 as a German spreadsheet "
                      "writes it")
            << QByteArray("\xEF\xBB\xBFName;Price;Sold Out\r\nLatte;3,90;No\r\nBagel;2,25;Yes\r\n")
            << "de_DE" << QStringList{"Latte -> Latte|3.90|120|Milk|no"} << 1 << QList<int>{} << "";
        // Under de_DE the grouping dot and the euro sign are dropped: "1.234,50 €" becomes
        // 1234.50.
        QTest::newRow("a grouped price with the currency symbol under de_DE")
            << QByteArray("Name;Price\r\nPlatter;1.234,50 €\r\n") << "de_DE"
            << QStringList{"new -> Platter|1234.50|||no"} << 0 << QList<int>{} << "";
        QTest::newRow("a comma decimal quoted in a comma separated file")
            << QByteArray("Name,Price\n\"Tea\",\"3,50\"\n") << "de_DE"
            << QStringList{"new -> Tea|3.50|||no"} << 0 << QList<int>{} << "";
        QTest::newRow("quoted separators, doubled quotes and a line break inside quotes")
            << QByteArray("Name,Allergens,Price\n"
                          "\"Bagel, toasted\",\"Gluten, \"\"Sesame\"\"\",2.50\n"
                          "Muffin,\"Milk\n\nEgg\",1.75\n")
            << "en_US"
            << QStringList{"new -> Bagel, toasted|2.50||Gluten, \"Sesame\"|no",
                           "new -> Muffin|1.75||Milk\n\nEgg|no"}
            << 0 << QList<int>{} << "";
        QTest::newRow("a row spanning lines and a blank line count in later rows' line numbers")
            << QByteArray("Name,Allergens,Price\r\n"
                          "Muffin,\"Milk\r\nEgg\",abc\r\n"
                          "\r\n"
                          "Scone,\"Milk\r\n\r\nWheat\",n/a\r\n"
                          "Tea,,xyz")
            << "en_US" << QStringList{} << 0 << QList<int>{2, 5, 8} << "Price";
        // Trace with CR alone: header 1, Muffin on 2 and 3, blank 4, Tea 5, Scone 6.
        QTest::newRow("CR line ends as an older Mac spreadsheet writes them: each row, quoted "
                      "line break and blank line counts in the line numbers")
            << QByteArray("Name;Allergens;Price\rMuffin;\"Milk\rEgg\";abc\r\rTea;;2,00\r"
                          "Scone;;x\r")
            << "de_DE" << QStringList{"new -> Tea|2.00|||no"} << 0 << QList<int>{2, 6} << "Price";
        // The header holds no separator, so "Tea; green" stays one name and is not split at its
        // semicolon.
        QTest::newRow("CR line ends: the separator is the header's, not a later line's")
            << QByteArray("Name\rTea; green\rMocha\r") << "en_US"
            << QStringList{"new -> Tea; green||||no", "new -> Mocha||||no"} << 0 << QList<int>{}
            << "";
        // The ";" row has only empty cells and "  " is blank, so both are skipped like the empty
        // lines.
        QTest::newRow(
            "the last line without a line end, blank lines and empty rows skipped; the separator "
            "is the header's, after a blank line")
            << QByteArray("\nName;Price\n\n;\n  \nTea;2.00") << "en_US"
            << QStringList{"new -> Tea|2.00|||no"} << 0 << QList<int>{} << "";
        QTest::newRow("header in other letter case and order")
            << QByteArray("sold out,PRICE,allergens,calories,name\nx,4.00,Nuts,300,Brownie\n")
            << "en_US" << QStringList{"new -> Brownie|4.00|300|Nuts|yes"} << 0 << QList<int>{}
            << "";
        // yes, true, 1, -1 and x in any case mean sold out; no, false, 0 or an empty cell mean
        // not, so Bagel's empty cell clears its flag.
        QTest::newRow("Sold Out words in any letter case")
            << QByteArray("Name,Sold Out\nA,yes\nB,TRUE\nC,1\nD,-1\nE,X\nF,No\nG,false\nH,0\n"
                          "I,\nLatte,Yes\nBagel,\n")
            << "en_US"
            << QStringList{"new -> A||||yes",
                           "new -> B||||yes",
                           "new -> C||||yes",
                           "new -> D||||yes",
                           "new -> E||||yes",
                           "new -> F||||no",
                           "new -> G||||no",
                           "new -> H||||no",
                           "new -> I||||no",
                           "Latte -> Latte|3.50|120|Milk|yes",
                           "Bagel -> Bagel|2.25||Gluten|no"}
            << 0 << QList<int>{} << "";
        QTest::newRow("a Sold Out word that means neither")
            << QByteArray("Name,Sold Out\nLatte,maybe\n") << "en_US" << QStringList{} << 0
            << QList<int>{2} << "Sold Out";
        // "3.5" and "2.250" are the same amounts as the stored 3.50 and 2.25, so both rows count
        // as unchanged.
        QTest::newRow("a price written without its zero is the price stored")
            << QByteArray("Name,Price\nLatte,3.5\nBagel,2.250\n") << "en_US" << QStringList{} << 2
            << QList<int>{} << "";
        // Names are matched without regard to case, and the file's spelling replaces the stored
        // one.
        QTest::newRow("a stored name written in other letter case renames it")
            << QByteArray("Name\nLATTE\n") << "en_US"
            << QStringList{"Latte -> LATTE|3.50|120|Milk|no"} << 0 << QList<int>{} << "";
        QTest::newRow("an unknown column refuses the file by its name")
            << QByteArray("Name,Colour\nLatte,Brown\n") << "en_US" << QStringList{} << 0
            << QList<int>{1} << "\"Colour\"";
        QTest::newRow("a comma inside a quoted header cell does not make the file comma "
                      "separated")
            << QByteArray("Name;\"Colour, shade\"\nLatte;Brown, light\n") << "en_US"
            << QStringList{} << 0 << QList<int>{1} << "\"Colour, shade\"";
        QTest::newRow("a header without Name refuses the file")
            << QByteArray("Price,Calories\n3.50,120\n") << "en_US" << QStringList{} << 0
            << QList<int>{1} << "Name";
        QTest::newRow("a column named twice refuses the file")
            << QByteArray("Name,Price,price\nLatte,3.50,3.60\n") << "en_US" << QStringList{} << 0
            << QList<int>{1} << "\"Price\"";
        QTest::newRow("a header cell left empty refuses the file")
            << QByteArray("Name,,Price\nLatte,x,3.50\n") << "en_US" << QStringList{} << 0
            << QList<int>{1} << "Column 2";
        QTest::newRow("a refused row leaves the good rows planned but the plan unapplied; a "
                      "price is refused as the window refuses it")
            << QByteArray("Name,Price,Calories\nTea,2.00,0\nLatte,three,120\nMocha,4.10,lots\n")
            << "en_US" << QStringList{"new -> Tea|2.00|0||no"} << 0 << QList<int>{3, 4}
            << "Price must be an amount such as 3.50 or $3.50, with at most three decimals.";
        QTest::newRow("a name the rules refuse")
            << QByteArray("Name,Price\n{Latte},3.50\n") << "en_US" << QStringList{} << 0
            << QList<int>{2} << "Name";
        QTest::newRow("a name twice in the file refuses the second row")
            << QByteArray("Name,Price\nTea,2.00\n  TEA ,2.10\n") << "en_US"
            << QStringList{"new -> Tea|2.00|||no"} << 0 << QList<int>{3} << "line 2";
        // A non-empty cell beyond the header refuses the row, while trailing empty cells, as on
        // the Coffee line, are accepted.
        QTest::newRow("more cells than the header names")
            << QByteArray("Name,Price\nTea,2.00,Hot\nCoffee,2.50,,\n") << "en_US"
            << QStringList{"new -> Coffee|2.50|||no"} << 0 << QList<int>{2} << "3 cells";
        // Unlike a bad value, a broken quote leaves no row planned, not even the good Tea line
        // before it; the same holds for the stray quotes and bad UTF-8 below.
        QTest::newRow("a quote never closed is refused where it opens")
            << QByteArray("Name,Allergens\nTea,none\nCake,\"Egg\nMilk\n") << "en_US"
            << QStringList{} << 0 << QList<int>{3} << "never closed";
        QTest::newRow("a quote inside an unquoted field is refused at its line")
            << QByteArray("Name,Price\nTea,2.00\n12\" Pizza,9.00\n") << "en_US" << QStringList{}
            << 0 << QList<int>{3} << "quote";
        QTest::newRow("text after a closing quote is refused at its line")
            << QByteArray("Name,Allergens\nCake,\"Egg\nand\" Milk\n") << "en_US" << QStringList{}
            << 0 << QList<int>{3} << "quote";
        QTest::newRow("text that is not UTF-8 is refused at its line")
            << QByteArray("Name,Price\nTea,2.00\nCr\xE8me,3.00\n") << "en_US" << QStringList{} << 0
            << QList<int>{3} << "UTF-8";
        QTest::newRow("an empty file") << QByteArray("\xEF\xBB\xBF\r\n") << "en_US" << QStringList{}
                                       << 0 << QList<int>{1} << "empty";
    }

    void importPlansWhatTheFileSays()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, localeName);
        QFETCH(QStringList, changes);
        QFETCH(int, unchanged);
        QFETCH(QList<int>, refusedLines);
        QFETCH(QString, firstRefusal);

        const ImportPlan plan = planOf(file, localeName);
        QList<int> lines;
        for (const CsvProblem& refusal : plan.refused)
            lines.append(refusal.line);
        QCOMPARE(lines, refusedLines);
        // The plan can be applied exactly when nothing is refused.
        QCOMPARE(plan.canApply(), refusedLines.isEmpty());
        if (!firstRefusal.isEmpty())
            QVERIFY2(plan.refused.first().message.contains(firstRefusal),
                     qPrintable(plan.refused.first().message));
        QCOMPARE(describe(plan.changes), changes);
        // Every change is either an addition or an update, never both.
        QCOMPARE(plan.added.size() + plan.changed.size(), plan.changes.size());
        QCOMPARE(plan.unchanged.size(), unchanged);
    }

    void aChangedItemNamesWhatChanged()
    {
        // The fields are listed in a fixed order, not the file's column order, and Allergens is
        // left out because Milk matches what is stored.
        const ImportPlan plan = planOf("Name,Sold Out,Price,Allergens\nLatte,yes,3.60,Milk\n");
        QCOMPARE(plan.changed.size(), 1);
        const ItemUpdate& update = plan.changed.first();
        QCOMPARE(update.fields, (QStringList{"Price", "Sold Out"}));
        QCOMPARE(update.before, storedItems().first());
        QCOMPARE(update.after.price, "3.60");
        // The planned price survives the change.
        QCOMPARE(update.after.nextPrice, "3.80");
    }

    void exportWritesSpreadsheetText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("calories");
        QTest::addColumn<QString>("allergens");
        QTest::addColumn<bool>("soldOut");
        QTest::addColumn<QByteArray>("row");

        // Each row below is checked against a header of fixed column order, with CRLF line ends
        // and Yes or No for the sold-out flag.
        QTest::newRow("plain fields") << "Latte"
                                      << "3.50"
                                      << "120"
                                      << "Milk" << false << QByteArray("Latte,3.50,120,Milk,No");
        QTest::newRow("empty fields and sold out") << "Tea"
                                                   << ""
                                                   << ""
                                                   << "" << true << QByteArray("Tea,,,,Yes");
        // A cell holding a comma or a quote is wrapped in quotes, with inner quotes doubled.
        QTest::newRow("a comma and quotes") << "Bagel, \"toasted\""
                                            << "11000"
                                            << ""
                                            << "Gluten, Sesame" << false
                                            << QByteArray("\"Bagel, \"\"toasted\"\"\",11000,,"
                                                          "\"Gluten, Sesame\",No");
        // Line breaks stay inside the quoted cell as written, CRLF and LF alike.
        QTest::newRow("line breaks in allergens") << "Muffin"
                                                  << "0.995"
                                                  << ""
                                                  << "Milk\r\nEgg\nWheat" << false
                                                  << QByteArray("Muffin,0.995,,\"Milk\r\nEgg\n"
                                                                "Wheat\",No");
        // Blanks at either edge force quotes, a semicolon does not when the separator is a comma,
        // and letters beyond ASCII go out unquoted.
        QTest::newRow("blanks around allergens, a semicolon and letters beyond ASCII")
            << "Crème brûlée"
            << "6.00"
            << "350"
            << " Egg; Milk " << false << QByteArray("Crème brûlée,6.00,350,\" Egg; Milk \",No");
    }

    void exportWritesSpreadsheetText()
    {
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(QString, calories);
        QFETCH(QString, allergens);
        QFETCH(bool, soldOut);
        QFETCH(QByteArray, row);

        const MenuItem exported = item(name, price, calories, allergens, soldOut);
        const QByteArray file = ItemsCsv::write({exported}, formatOf("en_US"));
        // The same bytes must then plan as one addition into an empty store and as unchanged into
        // a store holding the item.
        QCOMPARE(file, "Name,Price,Calories,Allergens,Sold Out\r\n" + row + "\r\n");

        const ImportPlan intoEmpty = planOf(file, "en_US", {});
        QCOMPARE(intoEmpty.added, QList<MenuItem>{exported});
        const ImportPlan intoSame = planOf(file, "en_US", {exported});
        QVERIFY(intoSame.changes.isEmpty());
        QCOMPARE(intoSame.unchanged, QList<MenuItem>{exported});
    }

    // Every stored item read back from its own export, planned prices kept.
    void aWholeExportImportsUnchanged()
    {
        const QList<MenuItem> stored = storedItems();
        // Exported and reimported under one locale, nothing changes, including the latte's planned
        // price.
        const ImportPlan plan = planOf(ItemsCsv::write(stored, formatOf("en_US")), "en_US", stored);
        QVERIFY(plan.canApply());
        QVERIFY(plan.changes.isEmpty());
        QCOMPARE(plan.unchanged, stored);
    }

    // Where a dot groups thousands, a plain "2.675" would come back as 2675.
    void anExportReadsBackUnchangedInTheShopsLocale_data()
    {
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<QByteArray>("firstRow");
        QTest::newRow("en_US") << "en_US" << QByteArray("Espresso,2.675,,,No");
        // Locales that write a decimal comma get a semicolon separator, so "2,675" stays a single
        // cell.
        QTest::newRow("de_DE") << "de_DE" << QByteArray("Espresso;2,675;;;No");
        QTest::newRow("es_CO") << "es_CO" << QByteArray("Espresso;2,675;;;No");
        QTest::newRow("fr_FR") << "fr_FR" << QByteArray("Espresso;2,675;;;No");
        QTest::newRow("ja_JP") << "ja_JP" << QByteArray("Espresso,2.675,,,No");
    }

    void anExportReadsBackUnchangedInTheShopsLocale()
    {
        QFETCH(QString, localeName);
        QFETCH(QByteArray, firstRow);
        const QList<MenuItem> stored{item("Espresso", "2.675"), item("Tea", "1.500"),
                                     item("Bandeja; grande", "11000"), item("Scone", "0.995")};
        const QByteArray file = ItemsCsv::write(stored, formatOf(localeName));
        // Splitting at CR leaves the first data row behind the header with a leading LF, which
        // trimmed removes.
        QCOMPARE(file.split('\r').value(1).trimmed(), firstRow);
        const ImportPlan plan = planOf(file, localeName, stored);
        QVERIFY(plan.canApply());
        QVERIFY(plan.changes.isEmpty());
        QCOMPARE(plan.unchanged, stored);
    }

    // The shop keeps German prices; the file is checked whole before anything is written.
    void headlessImportAppliesAllOrNothing_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("withDatabase");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QStringList>("itemsAfter");

        const QStringList before{"Latte|3.50|120|Milk|no"};
        QTest::newRow("a file that imports")
            << QByteArray("Name;Price\r\nTea;2,00 €\r\nLatte;3,80\r\n") << true << 0
            << "1 added, 1 changed, 0 unchanged"
            << QStringList{"Latte|3.80|120|Milk|no", "Tea|2.00|||no"};
        QTest::newRow("one refused row keeps the good ones out too")
            << QByteArray("Name;Price\r\nTea;2,00\r\nLatte;drei\r\n") << true << 1
            << "line 3: Price" << before;
        QTest::newRow("an unknown column") << QByteArray("Name;Colour\r\nTea;green\r\n") << true
                                           << 1 << "line 1: Column \"Colour\"" << before;
        QTest::newRow("a file that is not there")
            << QByteArray() << true << 1 << "items.csv" << before;
        QTest::newRow("a folder without its database")
            << QByteArray("Name\nTea\n") << false << 2 << "Opening the database" << before;
    }

    void headlessImportAppliesAllOrNothing()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, withDatabase);
        QFETCH(int, exitCode);
        QFETCH(QString, printed);
        QFETCH(QStringList, itemsAfter);

        TestInstall install;
        // An empty original name makes the latte a new item in the fresh install.
        MenuItemStore::save(install.db(), {{QString(), item("Latte", "3.50", "120", "Milk")}});
        // With prices kept as de_DE, the command reads "2,00 €" as 2.00.
        Settings(&install.db()).write("PriceLocale", "de_DE");
        const QTemporaryDir files;
        const QString path = files.filePath("items.csv");
        // A null byte array means no file is written, which the row for a missing file relies on.
        if (!file.isNull())
            writeFile(path, file);
        // Without the database the command is pointed at the empty temporary folder, so opening
        // the database fails with exit code 2.
        const InstallFolder folder = withDatabase ? install.folder() : InstallFolder(files.path());

        const CommandRun run = runCommand({"--import-items", path}, folder);
        QCOMPARE(run.exitCode, exitCode);
        // The expected text is sought in standard output on success and in standard error
        // otherwise; standard error is shown on failure.
        QVERIFY2((exitCode == 0 ? run.out : run.err).contains(printed), qPrintable(run.err));
        QStringList items;
        for (const MenuItem& stored : MenuItemStore::readAll(install.db()))
            items.append(describe(stored));
        // After any refusal the stored items are exactly those before the run.
        QCOMPARE(items, itemsAfter);
    }

    void headlessExportImportsBackUnchanged()
    {
        TestInstall install;
        MenuItemStore::save(install.db(), {{QString(), item("Bagel, \"plain\"", "2.25")},
                                           {QString(), item("Muffin", "1.75", "", "Milk\nEgg")}});
        const QTemporaryDir files;
        const QString path = files.filePath("items.csv");

        const CommandRun exported = runCommand({"--export-items", path}, install.folder());
        QCOMPARE(exported.exitCode, 0);
        QVERIFY(exported.out.contains("2 items"));
        // The file the command wrote equals ItemsCsv::write under the price format held in the
        // shop's settings.
        QCOMPARE(readFile(path),
                 ItemsCsv::write(MenuItemStore::readAll(install.db()),
                                 PriceFormat(MenuStyle::read(Settings(&install.db())).price)));

        const CommandRun imported = runCommand({"--import-items", path}, install.folder());
        QCOMPARE(imported.exitCode, 0);
        QVERIFY(imported.out.contains("0 added, 0 changed, 2 unchanged"));

        // A folder that does not exist leaves nowhere to write, giving exit code 1 with the path
        // in the error.
        const CommandRun nowhere =
            runCommand({"--export-items", files.filePath("missing/items.csv")}, install.folder());
        QCOMPARE(nowhere.exitCode, 1);
        QVERIFY(nowhere.err.contains("missing/items.csv"));
    }

    void anIncompleteCommandIsRefused()
    {
        TestInstall install;
        // With no file argument the command stops with exit code 1 and prints its usage form.
        const CommandRun run = runCommand({"--import-items"}, install.folder());
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.contains("--import-items FILE"));
    }
};

QTEST_GUILESS_MAIN(TestItemsCsv)
#include "tst_itemscsv.moc"
