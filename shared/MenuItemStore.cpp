/*
 * Reads and writes the menu tables through BoardDatabase: readAll and boardPrices feed readMenu,
 * which builds the Menu a board draws from and reports each read to a failure log per database
 * file. save() moves the boards' own prices to renamed items, deletes old and removed rows, then
 * inserts every changed item, all in one transaction. slidesUsing scans the drawn text columns of
 * every slide for item references.
 */
#include "MenuItemStore.h"

#include "BoardDatabase.h"
#include "BoardQueries.h"
#include "BoardSchema.h"
#include "Clock.h"
#include "Logging.h"
#include "NamedFailureLogs.h"
#include "PriceFormat.h"
#include "Settings.h"
#include "SlideBoards.h"
#include "engine/SqlDialect.h"

#include <QSet>
#include <QSqlQuery>

namespace
{
QVariant nullWhenEmpty(const QString& text)
{
    // An empty text is stored as a typed SQL NULL rather than an empty string; readAll reads NULL
    // back as empty.
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

QVariantList itemValues(const MenuItem& item)
{
    // The values follow the order in which readAll reads the columns back; the name is trimmed,
    // and sold out is stored as -1, else 0.
    return {item.name.trimmed(),
            nullWhenEmpty(item.price),
            nullWhenEmpty(item.calories),
            nullWhenEmpty(item.allergens),
            item.soldOut ? -1 : 0,
            nullWhenEmpty(item.nextPrice),
            nullWhenEmpty(item.nextPriceFrom)};
}

// The board reads the menu whenever its database changed: one that cannot give it is one
// repeating failure, and its slides show the references as typed meanwhile. No cause: it could.
void logReading(BoardDatabase& db, const QString& cause)
{
    static NamedFailureLogs logs(lcDb(), QStringLiteral("Reading the menu items of %1"),
                                 Clock::wall());
    // An empty cause reports recovery, so a later success ends the repeating failure logged for
    // this database.
    logs.report(db.connection().databaseName(), cause);
}
// The boards' own prices go with their items: to an item's new name, or with the item. They
// are matched as names are, without regard to case and blanks, as of before the save, so names
// that swap or pass along in one save take the right prices.
void followItems(BoardDatabase& db, const QList<MenuItemChange>& changes,
                 const QStringList& removed)
{
    QHash<QString, QString> renamedTo;
    for (const MenuItemChange& change : changes) {
        // The comparison is case sensitive: "latte" renamed to "Latte" counts, and its prices take
        // the new spelling, while "Latte" saved as "Latte " does not.
        if (!change.original.isEmpty() && change.original != change.item.name.trimmed())
            renamedTo.insert(MenuItem::key(change.original), change.item.name.trimmed());
    }
    QSet<QString> gone;
    for (const QString& name : removed)
        gone.insert(MenuItem::key(name));
    if (renamedTo.isEmpty() && gone.isEmpty())
        return;
    QList<QVariantList> kept;
    bool moved = false;
    QSqlQuery query =
        db.run(QStringLiteral("SELECT ItemName, BoardName, Price FROM MenuItemBoardPrices"));
    while (query.next()) {
        const QString key = MenuItem::key(query.value(0).toString());
        // A row goes only when its item is removed and not also the source of a rename; a renamed
        // item's rows take the new name, others keep their stored name.
        const bool goes = gone.contains(key) && !renamedTo.contains(key);
        moved = moved || goes || renamedTo.contains(key);
        if (!goes)
            kept << QVariantList{renamedTo.value(key, query.value(0).toString()), query.value(1),
                                 query.value(2)};
    }
    // Nothing matched any rename or removal: the table is left untouched.
    if (!moved)
        return;
    // Rewriting the whole table from rows read first renames each row once from its pre-save name:
    // a swap of A and B gives A's prices to B and B's to A.
    db.run(QStringLiteral("DELETE FROM MenuItemBoardPrices"));
    for (const QVariantList& row : kept)
        db.run(QStringLiteral("INSERT INTO MenuItemBoardPrices (ItemName, BoardName, Price) "
                              "VALUES (?, ?, ?)"),
               row);
}
} // namespace

namespace MenuItemStore
{

QList<MenuItem> readAll(BoardDatabase& db)
{
    QSqlQuery query =
        db.run(QStringLiteral("SELECT %1 FROM MenuItems ORDER BY %2")
                   .arg(BoardSchema::menuItemColumns().join(QStringLiteral(", ")),
                        db.dialect().order(QStringLiteral("ItemName COLLATE NOCASE"))));
    QList<MenuItem> items;
    while (query.next()) {
        MenuItem item;
        item.name = query.value(0).toString();
        item.price = query.value(1).toString();
        item.calories = query.value(2).toString();
        item.allergens = query.value(3).toString();
        // Only -1, the value save writes, counts as sold out; any other stored value reads as not
        // sold out.
        item.soldOut = query.value(4).toInt() == -1;
        item.nextPrice = query.value(5).toString();
        item.nextPriceFrom = query.value(6).toString();
        items << item;
    }
    return items;
}

void save(BoardDatabase& db, const QList<MenuItemChange>& changes, const QStringList& removed)
{
    db.inTransaction(QStringLiteral("Saving the menu items"), [&] {
        followItems(db, changes, removed);
        // Rows go before their new versions come, so two items may swap names in one save.
        // Names are unique as compared here, which the name index serves.
        const QString erase = QStringLiteral("DELETE FROM MenuItems WHERE %1 = %2")
                                  .arg(db.dialect().caseBlind(QStringLiteral("ItemName")),
                                       db.dialect().caseBlind(QStringLiteral("?")));
        for (const QString& name : removed)
            db.run(erase, {name});
        for (const MenuItemChange& change : changes) {
            if (!change.original.isEmpty())
                db.run(erase, {change.original});
        }
        const QString insert = QStringLiteral("INSERT INTO MenuItems (%1) VALUES (%2)")
                                   .arg(BoardSchema::menuItemColumns().join(QStringLiteral(", ")),
                                        QStringLiteral("?, ?, ?, ?, ?, ?, ?"));
        for (const MenuItemChange& change : changes)
            db.run(insert, itemValues(change.item));
    });
}

QHash<QString, QString> boardPrices(BoardDatabase& db, const QString& boardName)
{
    QHash<QString, QString> prices;
    if (boardName.trimmed().isEmpty())
        return prices;
    QSqlQuery query =
        db.run(QStringLiteral("SELECT ItemName, BoardName, Price FROM MenuItemBoardPrices"));
    while (query.next()) {
        if (!SlideBoards::sameBoard(query.value(1).toString(), boardName))
            continue;
        const QString price = query.value(2).toString().trimmed();
        // Prices are trimmed first; a blank one is skipped silently, any other that is not a plain
        // amount is logged and the item's own price stands.
        if (PriceFormat::isPlainDecimal(price))
            prices.insert(MenuItem::key(query.value(0).toString()), price);
        else if (!price.isEmpty())
            qCWarning(lcDb).noquote()
                << "MenuItemStore: the price" << price << "of" << query.value(0).toString()
                << "for board" << boardName << "is not a plain amount; the item's price stands";
    }
    return prices;
}

Menu readMenu(BoardDatabase& db, const QString& boardName)
{
    try {
        // A DbError from any of these reads leaves an empty menu, under which every reference
        // stays as typed.
        Menu menu(readAll(db), boardPrices(db, boardName), MenuStyle::read(Settings(&db)));
        logReading(db, QString());
        return menu;
    } catch (const DbError& error) {
        logReading(db, error.describe());
        return Menu();
    }
}

std::optional<qint64> changeStamp(BoardDatabase& db)
{
    const QString counter = db.dialect().changeCounter();
    // An empty statement from the dialect means the engine keeps no counter; a query that gives no
    // row likewise gives nothing.
    if (counter.isEmpty())
        return std::nullopt;
    QSqlQuery query = db.run(counter);
    if (!query.next())
        return std::nullopt;
    return query.value(0).toLongLong();
}

// The texts a board draws: header, sub header, the sections' headings and bodies (the last
// heading is the footer's text).
const QStringList& drawnTextColumns()
{
    static const QStringList columns = [] {
        // Built once: the two header columns, then heading and body of sections 1 to 7, 16 columns
        // in all.
        QStringList c{"CompanyNameHeaderText", "SlideSubHeaderText"};
        for (int section = 1; section <= 7; ++section)
            c << BoardSchema::sectionColumn(section, "HeaderText")
              << BoardSchema::sectionColumn(section, "BodyText");
        return c;
    }();
    return columns;
}

QHash<QString, QStringList> slidesUsing(BoardDatabase& db)
{
    QSqlQuery query = db.run(
        QStringLiteral("SELECT SlideName, %1 FROM BoardSlides ORDER BY %2")
            .arg(drawnTextColumns().join(QStringLiteral(", ")), BoardQueries::slideOrder(db)));
    QHash<QString, QStringList> slidesByItem;
    while (query.next()) {
        const QString slide = query.value(0).toString();
        // Columns start at 1, after SlideName at 0.
        for (int i = 1; i <= drawnTextColumns().size(); ++i) {
            for (const QString& name : ItemReferences::namesIn(query.value(i).toString())) {
                QStringList& slides = slidesByItem[MenuItem::key(name)];
                // Rows come in slide order, so checking the last entry lists a slide once per
                // item, however many of its texts refer to it.
                if (slides.isEmpty() || slides.last() != slide)
                    slides << slide;
            }
        }
    }
    return slidesByItem;
}

} // namespace MenuItemStore
