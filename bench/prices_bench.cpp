// Prints how much longer a slide takes to draw when its 40 prices come from the menu's items
// than when the same prices are typed into it. Both are drawn as the board draws them, into a
// fresh surface with the text run cache, on a 1920x1080 screen, one after the other in turn so
// that a busy machine slows both alike.
// Usage: brevix-bench-prices
#include "BenchContent.h"
#include "BoardSchema.h"
#include "BoardState.h"
#include "Clock.h"
#include "Menu.h"
#include "SlideComposer.h"
#include "SlideRecord.h"
#include "SlideSurface.h"
#include "TextRunCache.h"

#include <QGuiApplication>
#include <cstdio>
#include <ctime>

namespace
{
constexpr int references = 40;
constexpr int sections = 6;
constexpr int warmUpRuns = 10;
constexpr int timedRuns = 200;

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

Menu menuOfItems()
{
    QList<MenuItem> items;
    for (int n = 1; n <= references; ++n) {
        MenuItem item;
        item.name = QStringLiteral("Item %1").arg(n);
        item.price =
            QStringLiteral("%1.%2").arg(n % 12 + 2).arg(n * 7 % 100, 2, 10, QLatin1Char('0'));
        items << item;
    }
    PriceStyle price;
    price.localeName = QStringLiteral("en_US");
    return Menu(items, {}, MenuStyle{price, MenuStyle::SoldOut::Mark});
}

// Two columns of three sections, their bodies referring to every item once.
SlideRecord referringSlide()
{
    SlideRecord slide;
    const auto set = [&slide](const QString& column, const QString& value) {
        slide.set(column, value);
    };
    set("SlideName", "Prices");
    set("SlideSpeed", "8");
    set("SlideFontColor", "16777215");
    set("CompanyNameHeaderText", "Coffee Bar");
    set("CompanyNameHeaderFontName", "DejaVu Serif");
    set("CompanyNameHeaderFontSize", "40");
    set("SlideSubHeaderText", "Roasted in small batches");
    set("SlideSubHeaderFontName", "DejaVu Sans");
    set("SlideSubHeaderTextFontSize", "20");
    set("SlideLineVisible", "True");
    set("SlideLineThickness", "2");
    set("SlideType", "Split Double");
    set("SlideHasDateOnlyDate", "0");
    set("ShowDateTime", "0");
    set("ShowCurrentTemp", "0");
    int item = 1;
    for (int section = 1; section <= sections; ++section) {
        QStringList lines;
        const int count = references / sections + (section <= references % sections ? 1 : 0);
        for (int line = 0; line < count; ++line, ++item)
            lines << QStringLiteral("Item %1  ·  {Item %1}").arg(item);
        set(BoardSchema::sectionColumn(section, "HeaderText"),
            QStringLiteral("Section %1").arg(section));
        set(BoardSchema::sectionColumn(section, "HeaderFontName"), "DejaVu Serif");
        set(BoardSchema::sectionColumn(section, "HeaderFontSize"), "20");
        set(BoardSchema::sectionColumn(section, "BodyText"), lines.join(QStringLiteral("\r\n")));
        set(BoardSchema::sectionColumn(section, "BodyFontName"), "DejaVu Sans");
        set(BoardSchema::sectionColumn(section, "BodyFontSize"), "14");
    }
    return slide;
}

// The same slide with each price typed where its reference stood.
SlideRecord typedSlide(SlideRecord slide, const Menu& menu, const QDateTime& moment)
{
    for (int section = 1; section <= sections; ++section) {
        const QString column = BoardSchema::sectionColumn(section, "BodyText");
        slide.set(column, menu.expand(slide.text(column), moment).text);
    }
    return slide;
}

class Drawing
{
public:
    Drawing(const Clock& clock, const Menu& menu) : m_clock(clock), m_menu(menu) {}

    // The drawing's thread CPU time in milliseconds, and how many references it left as typed.
    double draw(const SlideRecord& slide)
    {
        const double before = threadCpuMs();
        SlideSurface surface;
        surface.resize(QSize(1920, 1080));
        surface.setTextRunCache(&m_textRuns);
        BoardState state;
        m_unresolved =
            SlideComposer::fncShowBoard(surface, slide, state, m_clock, m_menu).unresolved.size();
        return threadCpuMs() - before;
    }
    qsizetype unresolved() const { return m_unresolved; }

private:
    const Clock& m_clock;
    const Menu& m_menu;
    TextRunCache m_textRuns;
    qsizetype m_unresolved = 0;
};
} // namespace

int main(int argc, char* argv[])
{
    // Drawing needs a GUI application, but never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Clock clock;
    clock.setFixed(QDateTime(QDate(2026, 3, 4), QTime(9, 30)));
    const Menu menu = menuOfItems();
    const SlideRecord referring = referringSlide();
    const SlideRecord typed = typedSlide(referring, menu, clock.now());

    Drawing drawing(clock, menu);
    drawing.draw(referring);
    if (drawing.unresolved() != 0) {
        std::fprintf(stderr, "brevix-bench-prices: %lld references were drawn as typed\n",
                     static_cast<long long>(drawing.unresolved()));
        return 1;
    }
    for (int i = 0; i < warmUpRuns; ++i) {
        drawing.draw(typed);
        drawing.draw(referring);
    }
    QList<double> typedMs, referringMs;
    for (int i = 0; i < timedRuns; ++i) {
        typedMs << drawing.draw(typed);
        referringMs << drawing.draw(referring);
    }
    const double typedP50 = BenchContent::percentile(typedMs, 0.5);
    const double referringP50 = BenchContent::percentile(referringMs, 0.5);
    std::printf("a slide with %d prices, 1920x1080, warm, CPU p50 of %d runs each\n", references,
                timedRuns);
    std::printf("  prices typed:          %.3f ms (p90 %.3f ms)\n", typedP50,
                BenchContent::percentile(typedMs, 0.9));
    std::printf("  prices from the items: %.3f ms (p90 %.3f ms)\n", referringP50,
                BenchContent::percentile(referringMs, 0.9));
    std::printf("  ratio: %.3f (%+.1f %%; target at most +10 %%)\n", referringP50 / typedP50,
                (referringP50 / typedP50 - 1) * 100);
    return 0;
}
