#include "MenuItemStore.h"

#include "BoardDatabase.h"
#include "BoardQueries.h"
#include "BoardSchema.h"
#include "Clock.h"
#include "Logging.h"
#include "NamedFailureLogs.h"
#include "PriceFormat.h"
#include "RawSql.h"
#include "Settings.h"
#include "SlideBoards.h"
#include "engine/SqlDialect.h"

#include <QMutex>
#include <QSqlQuery>

namespace
{
QVariant nullWhenEmpty(const QString& text)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

QVariantList itemValues(const MenuItem& item)
{
    return {item.name.trimmed(),
            nullWhenEmpty(item.price),
            nullWhenEmpty(item.calories),
            nullWhenEmpty(item.allergens),
            item.soldOut ? -1 : 0,
            nullWhenEmpty(item.nextPrice),
            nullWhenEmpty(item.nextPriceFrom)};
}

// The texts a board draws: header, sub header, the sections' headings and bodies (the last
// heading is the footer's text).
const QStringList& drawnTextColumns()
{
    static const QStringList columns = [] {
        QStringList c{"CompanyNameHeaderText", "SlideSubHeaderText"};
        for (int section = 1; section <= 7; ++section)
            c << BoardSchema::sectionColumn(section, "HeaderText")
              << BoardSchema::sectionColumn(section, "BodyText");
        return c;
    }();
    return columns;
}

void logReadFailure(BoardDatabase& db, const std::optional<DbError>& error)
{
    // The board reads the menu at every pass: a database that cannot give it is one
    // repeating failure, and its slides show the references as typed meanwhile.
    static QMutex guard;
    static NamedFailureLogs logs(lcDb(), QStringLiteral("Reading the menu items of %1"),
                                 Clock::wall());
    const QMutexLocker locked(&guard);
    const QString name = db.connection().databaseName();
    if (error)
        logs.failed(name, error->describe());
    else
        logs.cleared(name);
}
} // namespace

namespace MenuItemStore
{

QList<MenuItem> readAll(BoardDatabase& db)
{
    QSqlQuery query =
        db.run(QStringLiteral("SELECT ItemName, Price, Calories, Allergens, SoldOut, NextPrice, "
                              "NextPriceFrom FROM MenuItems ORDER BY %1")
                   .arg(db.dialect().order(QStringLiteral("ItemName COLLATE NOCASE"))));
    QList<MenuItem> items;
    while (query.next()) {
        MenuItem item;
        item.name = query.value(0).toString();
        item.price = query.value(1).toString();
        item.calories = query.value(2).toString();
        item.allergens = query.value(3).toString();
        item.soldOut = query.value(4).toInt() == -1;
        item.nextPrice = query.value(5).toString();
        item.nextPriceFrom = query.value(6).toString();
        items << item;
    }
    return items;
}

void save(BoardDatabase& db, const QList<MenuItemChange>& changes, const QStringList& removed)
{
    RawSql::inTransaction(db.connection(), QStringLiteral("Saving the menu items"), [&] {
        // Rows go before their new versions come, so two items may swap names in one save.
        for (const QString& name : removed) {
            db.run(QStringLiteral("DELETE FROM MenuItems WHERE ItemName = ?"), {name});
            db.run(QStringLiteral("DELETE FROM MenuItemBoardPrices WHERE ItemName = ?"), {name});
        }
        for (const MenuItemChange& change : changes) {
            if (!change.original.isEmpty())
                db.run(QStringLiteral("DELETE FROM MenuItems WHERE ItemName = ?"),
                       {change.original});
        }
        for (const MenuItemChange& change : changes) {
            db.run(
                QStringLiteral("INSERT INTO MenuItems (ItemName, Price, Calories, Allergens, "
                               "SoldOut, NextPrice, NextPriceFrom) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                itemValues(change.item));
            const QString renamed = change.item.name.trimmed();
            if (!change.original.isEmpty() && change.original != renamed)
                db.run(QStringLiteral("UPDATE MenuItemBoardPrices SET ItemName = ? WHERE "
                                      "ItemName = ?"),
                       {renamed, change.original});
        }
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
        if (PriceFormat::isPlainDecimal(price))
            prices.insert(MenuItem::key(query.value(0).toString()), price);
        else if (!price.isEmpty())
            qCWarning(lcDb).noquote()
                << "MenuItemStore: the price" << price << "of" << query.value(0).toString()
                << "for board" << boardName << "is not a plain amount; the item's price stands";
    }
    return prices;
}

void setBoardPrice(BoardDatabase& db, const QString& itemName, const QString& boardName,
                   const QString& price)
{
    RawSql::inTransaction(db.connection(), QStringLiteral("Setting a board's price"), [&] {
        QSqlQuery query = db.run(QStringLiteral("SELECT ItemName, BoardName FROM "
                                                "MenuItemBoardPrices"));
        QList<QVariantList> stale;
        while (query.next()) {
            if (MenuItem::key(query.value(0).toString()) == MenuItem::key(itemName) &&
                SlideBoards::sameBoard(query.value(1).toString(), boardName))
                stale << QVariantList{query.value(0), query.value(1)};
        }
        for (const QVariantList& row : stale)
            db.run(QStringLiteral("DELETE FROM MenuItemBoardPrices WHERE ItemName = ? AND "
                                  "BoardName = ?"),
                   row);
        if (!price.isEmpty())
            db.run(QStringLiteral("INSERT INTO MenuItemBoardPrices (ItemName, BoardName, Price) "
                                  "VALUES (?, ?, ?)"),
                   {itemName.trimmed(), boardName.trimmed(), price});
    });
}

Menu readMenu(BoardDatabase& db, const QString& boardName)
{
    try {
        Menu menu(readAll(db), boardPrices(db, boardName), MenuStyle::read(Settings(&db)));
        logReadFailure(db, std::nullopt);
        return menu;
    } catch (const DbError& error) {
        logReadFailure(db, error);
        return Menu();
    }
}

std::optional<qint64> changeStamp(BoardDatabase& db)
{
    const QString counter = db.dialect().changeCounter();
    if (counter.isEmpty())
        return std::nullopt;
    QSqlQuery query = db.run(counter);
    if (!query.next())
        return std::nullopt;
    return query.value(0).toLongLong();
}

QHash<QString, QStringList> slidesUsing(BoardDatabase& db)
{
    QSqlQuery query = db.run(
        QStringLiteral("SELECT SlideName, %1 FROM BoardSlides ORDER BY %2")
            .arg(drawnTextColumns().join(QStringLiteral(", ")), BoardQueries::slideOrder(db)));
    QHash<QString, QStringList> slidesByItem;
    while (query.next()) {
        const QString slide = query.value(0).toString();
        for (int i = 1; i <= drawnTextColumns().size(); ++i) {
            for (const QString& name : ItemReferences::namesIn(query.value(i).toString())) {
                QStringList& slides = slidesByItem[MenuItem::key(name)];
                if (slides.isEmpty() || slides.last() != slide)
                    slides << slide;
            }
        }
    }
    return slidesByItem;
}

} // namespace MenuItemStore
