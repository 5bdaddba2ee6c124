/*
 * Fills a board database with sample content: one Properties row, a menu of 36 priced items, and
 * five slides whose texts name those items in braces. Slides and sections are written as Slide and
 * Section aggregates in brace form. add() turns one Slide into a new BoardSlides record through
 * EditorRecordset, calling addNew, then setting each column, then update. write() stores the
 * properties and items before any slide, and the order of the add calls is the order in which
 * slides are inserted.
 */
#include "DemoSlides.h"

#include "BoardDatabase.h"
#include "BoardQueries.h"
#include "BoardSchema.h"
#include "ColorNumber.h"
#include "EditorRecordset.h"
#include "MenuItemStore.h"

#include <QColor>
#include <initializer_list>

namespace
{
// The members after body have defaults, so a section written as {heading, body} gets DejaVu Serif
// 40 for its heading and DejaVu Sans 28 for its body; Coffee Bar spells out all six values to get
// 48 and 36.
struct Section {
    const char* heading;
    const char* body; // lines separated by "\n", stored with CR LF
    const char* headingFont = "DejaVu Serif";
    int headingSize = 40;
    const char* bodyFont = "DejaVu Sans";
    int bodySize = 28;
};

// Filled positionally in write(): after sections come footer, showDateTime, showTemperature,
// lineVisible, speed, showFrom and showUntil. An initializer that omits a middle value shifts
// every later value onto the wrong member wherever the types still convert.
struct Slide {
    const char* name;
    const char* type;
    const char* background;
    QColor color;
    const char* header;
    const char* subHeader;
    std::initializer_list<Section> sections; // numbered 1 upwards; empty headings skip
    const char* footer = "";
    bool showDateTime = false;
    bool showTemperature = false;
    bool lineVisible = false;
    int speed = 8;
    // The showing window; empty shows all day.
    const char* showFrom = "";
    const char* showUntil = "";
};

// Price and calories are kept as the text written here; calories default to empty and soldOut to
// false.
struct Item {
    const char* name;
    const char* price;
    const char* calories = "";
    bool soldOut = false;
};

// The prices the sample slides refer to, kept once.
void addItems(BoardDatabase& db)
{
    // These names must match the braced names in the slide bodies exactly, accents included, as in
    // {Caffè Latte}; Flat White is the only item marked sold out.
    static const Item items[] = {
        {"Espresso", "2.75", "5"},
        {"Cappuccino", "3.95", "120"},
        {"Caffè Latte", "4.25", "190"},
        {"Flat White", "4.25", "170", true},
        {"Cold Brew", "4.25", "5"},
        {"Iced Latte", "4.50", "130"},
        {"Vanilla Frappé", "5.25", "380"},
        {"Matcha Tonic", "4.95", "90"},
        {"Butter Croissant", "3.25", "270"},
        {"Blueberry Muffin", "3.00", "420"},
        {"Cinnamon Roll", "3.75"},
        {"Greek Yogurt Parfait", "5.50"},
        {"Two Eggs Any Style", "6.50"},
        {"Buttermilk Pancakes", "7.25"},
        {"Brioche French Toast", "8.00"},
        {"Steel-Cut Oatmeal", "4.75"},
        {"Turkey Club", "9.50"},
        {"Caprese Panini", "8.75"},
        {"Harvest Grain Bowl", "10.25"},
        {"Chicken Teriyaki", "10.75"},
        {"Sweet Potato Fries", "3.50"},
        {"Caesar", "8.25"},
        {"Cobb", "9.75"},
        {"Tomato Basil", "4.50"},
        {"Chicken Noodle", "4.75"},
        {"Grilled Cheese", "5.00"},
        {"Chocolate Fudge", "5.50"},
        {"Carrot Cake", "5.25"},
        {"Apple Crumble", "4.75"},
        {"Oatmeal Raisin", "2.25"},
        {"Double Chocolate", "2.50"},
        {"Gelato, two scoops", "4.50"},
        {"Green Machine", "6.50"},
        {"Berry Burst", "6.25"},
        {"Tropical", "6.75"},
        {"Fresh Juice", "5.00"},
    };
    // Each item becomes a change with an empty first field, and all of them go to
    // MenuItemStore::save in a single call.
    QList<MenuItemChange> changes;
    for (const Item& item : items) {
        MenuItem added;
        // Names are read as UTF-8 because of é and è; prices and calories are plain ASCII digits.
        added.name = QString::fromUtf8(item.name);
        added.price = QLatin1String(item.price);
        added.calories = QLatin1String(item.calories);
        added.soldOut = item.soldOut;
        changes << MenuItemChange{QString(), added};
    }
    MenuItemStore::save(db, changes);
}

QString crlf(const char* text)
{
    // Bodies are written with \n in the code, and each one becomes CR LF, so "a\nb" is stored as
    // "a\r\nb".
    return QString::fromUtf8(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void add(EditorRecordset& slides, const Slide& slide)
{
    // addNew must come first so that the setValue calls land on the new record; update at the end
    // writes it.
    slides.addNew();
    auto set = [&](const QString& column, const QVariant& value) {
        slides.setValue(column, value);
    };
    set("SlideName", slide.name);
    set("SlideSpeed", QString::number(slide.speed));
    set("SlideFontColor", QString::number(ColorNumber::fromColor(slide.color)));
    set("SlideBackGroundImage", slide.background);
    set("CompanyNameHeaderText", QString::fromUtf8(slide.header));
    set("CompanyNameHeaderFontName", "DejaVu Serif");
    set("CompanyNameHeaderFontSize", "60");
    set("SlideSubHeaderText", QString::fromUtf8(slide.subHeader));
    set("SlideSubHeaderFontName", "DejaVu Sans");
    set("SlideSubHeaderTextFontSize", "30");
    set("SlideLineVisible", slide.lineVisible ? "True" : "False");
    set("SlideLineThickness", "2");
    set("SlideType", slide.type);
    set("SlideHasDateOnlyDate", 0);
    set("ShowDateTime", slide.showDateTime ? -1 : 0);
    set("ShowCurrentTemp", slide.showTemperature ? -1 : 0);
    set("SlideStartTime", slide.showFrom);
    set("SlideEndTime", slide.showUntil);
    // Sections are numbered from 1 in list order, and the number advances even for an empty entry,
    // so the blank third entry of Desserts leaves Cookies as section 4 and Frozen as section 5.
    int number = 1;
    // Each section fills six columns, named by BoardSchema::sectionColumn from the number and a
    // suffix.
    for (const Section& section : slide.sections) {
        set(BoardSchema::sectionColumn(number, "HeaderText"), QString::fromUtf8(section.heading));
        set(BoardSchema::sectionColumn(number, "HeaderFontName"), section.headingFont);
        set(BoardSchema::sectionColumn(number, "HeaderFontSize"),
            QString::number(section.headingSize));
        set(BoardSchema::sectionColumn(number, "BodyText"), crlf(section.body));
        set(BoardSchema::sectionColumn(number, "BodyFontName"), section.bodyFont);
        set(BoardSchema::sectionColumn(number, "BodyFontSize"), QString::number(section.bodySize));
        ++number;
    }
    // An exact text match, so only "Single" skips this block. Both split types get section 7
    // written as DejaVu Sans 26 even when footer is empty; Lunch Specials uses six sections, so
    // section 7 stays free for it.
    if (QLatin1String(slide.type) != QLatin1String("Single")) {
        // In the split layouts the seventh heading is the footer.
        set(BoardSchema::sectionColumn(7, "HeaderText"), QString::fromUtf8(slide.footer));
        set(BoardSchema::sectionColumn(7, "HeaderFontName"), "DejaVu Sans");
        set(BoardSchema::sectionColumn(7, "HeaderFontSize"), "26");
    }
    slides.update();
}
} // namespace

namespace DemoSlides
{

// The three values are bound positionally: start-screen position "default", zip code 14588 and
// log-in option "no".
void write(BoardDatabase& db)
{
    db.run(QStringLiteral("INSERT INTO Properties (StartScreenPosition, ZipCode, UseLogInOption) "
                          "VALUES (?, ?, ?)"),
           {QStringLiteral("default"), QStringLiteral("14588"), QStringLiteral("no")});
    // Items are saved first, so every braced name already exists when the slides are written.
    addItems(db);

    // Pale tints used as each slide's font colour, stored through ColorNumber::fromColor.
    const QColor cream(250, 244, 230);
    const QColor ice(232, 246, 255);
    const QColor latte(255, 236, 210);
    const QColor blush(255, 232, 224);
    const QColor mint(236, 250, 232);

    // One recordset serves all five slides, ordered as BoardQueries::slideOrder gives.
    EditorRecordset slides(db, QStringLiteral("BoardSlides"),
                           QLatin1String(BoardQueries::slideOrder()));
    // Single layout with three sections, line shown, speed 10, from 06:00 until 11:00, when Lunch
    // Specials begins; the :kcal forms appear only for items given calories in addItems.
    add(slides, {"Breakfast",
                 "Single",
                 "Slate.jpg",
                 cream,
                 "Brevix Café",
                 "Breakfast served 7 – 11 am",
                 {{"Eggs & Griddle", "Two Eggs Any Style  ·  {Two Eggs Any Style}\nButtermilk "
                                     "Pancakes  ·  {Buttermilk Pancakes}\n"
                                     "Brioche French Toast  ·  {Brioche French Toast}"},
                  {"From the Bakery",
                   "Butter Croissant  ·  {Butter Croissant}  ·  {Butter Croissant:kcal}\n"
                   "Blueberry Muffin  ·  {Blueberry Muffin}  ·  {Blueberry Muffin:kcal}\n"
                   "Cinnamon Roll  ·  {Cinnamon Roll}"},
                  {"Fresh & Light", "Greek Yogurt Parfait  ·  {Greek Yogurt Parfait}\nSteel-Cut "
                                    "Oatmeal  ·  {Steel-Cut Oatmeal}"}},
                 "",
                 false,
                 false,
                 true,
                 10,
                 "06:00",
                 "11:00"});
    // Split Double with six sections; the date and time are shown along with the line, from 11:00
    // to 15:00.
    add(slides,
        {"Lunch Specials",
         "Split Double",
         "Ocean.jpg",
         ice,
         "Lunch Specials",
         "Served 11 am – 3 pm",
         {{"Sandwiches", "Turkey Club  ·  {Turkey Club}\nCaprese Panini  ·  {Caprese Panini}"},
          {"Bowls",
           "Harvest Grain Bowl  ·  {Harvest Grain Bowl}\nChicken Teriyaki  ·  {Chicken Teriyaki}"},
          {"Sides", "Sweet Potato Fries  ·  {Sweet Potato Fries}"},
          {"Salads", "Caesar  ·  {Caesar}\nCobb  ·  {Cobb}"},
          {"Soups", "Tomato Basil  ·  {Tomato Basil}\nChicken Noodle  ·  {Chicken Noodle}"},
          {"Kids", "Grilled Cheese  ·  {Grilled Cheese}"}},
         "",
         true,
         false,
         true,
         10,
         "11:00",
         "15:00"});
    // No times are given, so it shows all day; it is the only sample with ShowCurrentTemp set.
    add(slides, {"Coffee Bar",
                 "Split Double - Free Text",
                 "Espresso.jpg",
                 latte,
                 "The Coffee Bar",
                 "Roasted in small batches",
                 {{"Hot",
                   "Espresso  ·  {Espresso}\nCappuccino  ·  {Cappuccino}\n"
                   "Caffè Latte  ·  {Caffè Latte}\nFlat White  ·  {Flat White}",
                   "DejaVu Serif", 48, "DejaVu Sans", 36},
                  {"Iced",
                   "Cold Brew  ·  {Cold Brew}\nIced Latte  ·  {Iced Latte}\n"
                   "Vanilla Frappé  ·  {Vanilla Frappé}\nMatcha Tonic  ·  {Matcha Tonic}",
                   "DejaVu Serif", 48, "DejaVu Sans", 36}},
                 "",
                 false,
                 true,
                 true,
                 10});
    // The {"", ""} entry keeps section 3 empty; the footer text goes to section 7, the line is
    // hidden, speed is 8, and the slide shows all day.
    add(slides, {"Desserts",
                 "Split Double",
                 "Sunset.jpg",
                 blush,
                 "Sweet Endings",
                 "Baked fresh every afternoon",
                 {{"Cakes", "Chocolate Fudge  ·  {Chocolate Fudge}\nCarrot Cake  ·  {Carrot Cake}"},
                  {"Pies", "Apple Crumble  ·  {Apple Crumble}"},
                  {"", ""},
                  {"Cookies",
                   "Oatmeal Raisin  ·  {Oatmeal Raisin}\nDouble Chocolate  ·  {Double Chocolate}"},
                  {"Frozen", "Gelato, two scoops  ·  {Gelato, two scoops}"}},
                 "Ask about our seasonal specials",
                 false,
                 false,
                 false,
                 8});
    // Single with four sections; the heading Fresh Juices refers to the item named Fresh Juice, in
    // the singular.
    add(slides, {"Smoothies",
                 "Single",
                 "Forest.jpg",
                 mint,
                 "Smoothies & Juices",
                 "Blended to order",
                 {{"Green Machine", "Spinach, kale, apple, ginger  ·  {Green Machine}"},
                  {"Berry Burst", "Strawberry, blueberry, banana  ·  {Berry Burst}"},
                  {"Tropical", "Mango, pineapple, coconut  ·  {Tropical}"},
                  {"Fresh Juices", "Orange  ·  Carrot  ·  Green Apple  ·  {Fresh Juice}"}},
                 "",
                 false,
                 false,
                 true,
                 8});
}

} // namespace DemoSlides
