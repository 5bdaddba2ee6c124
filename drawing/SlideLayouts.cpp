#include "SlideLayouts.h"

#include "BoardSchema.h"
#include "BoardState.h"
#include "SlideFindings.h"
#include "SlideFooter.h"
#include "SlideRecord.h"
#include "SlideSurface.h"
#include "SlideTexts.h"
#include "TextNumber.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace
{

// Where a line of a section goes across the surface.
enum class Placement { Centred, LeftColumn, RightColumn };

constexpr double sectionGap = 200;   // before a separator
constexpr double separatorGap = 400; // after it, and between split sections
constexpr double freeTextLeftEdge = 0.02;
constexpr double freeTextRightEdge = 0.52;
// Of 255: a sold-out line stays readable but steps back.
constexpr int dimmedAlpha = 110;

QString field(const SlideContext& c, int section, const char* part)
{
    return c.slide.text(BoardSchema::sectionColumn(section, part));
}

void setHeadingFont(const SlideContext& c, int section)
{
    c.surface.setFont(
        field(c, section, "HeaderFontName"),
        c.findings.fontSize(c.slide, BoardSchema::sectionColumn(section, "HeaderFontSize")));
}

void setBodyFont(const SlideContext& c, int section)
{
    c.surface.setFont(
        field(c, section, "BodyFontName"),
        c.findings.fontSize(c.slide, BoardSchema::sectionColumn(section, "BodyFontSize")));
}

// Lines end at CR LF, and also at a lone LF or CR, as other tools write them. No text, no
// lines.
QStringList bodyLines(const QString& body)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    return body.isEmpty() ? QStringList() : body.split(lineEnd);
}

void placeX(const SlideContext& c, Placement placement, const QString& text)
{
    const double width = c.surface.scaleWidth();
    const double textWidth = c.surface.textWidth(text);
    switch (placement) {
    case Placement::Centred:
        c.surface.setCurrentX((width - textWidth) / 2);
        break;
    case Placement::LeftColumn:
        c.surface.setCurrentX((width - 2 * textWidth) / 4);
        break;
    case Placement::RightColumn:
        c.surface.setCurrentX(width * 0.75 - textWidth / 2);
        break;
    }
}

void printPlaced(const SlideContext& c, Placement placement, const QString& text)
{
    placeX(c, placement, text);
    c.surface.print(text);
}

// The body's lines as shown, each placed across by place: a line with a sold-out item is
// dimmed in the slide's colour, or left out so the lines below move up.
void printBody(const SlideContext& c, int section, const std::function<void(const QString&)>& place)
{
    const QColor colour = c.surface.foreColor();
    QColor dimmed = colour;
    dimmed.setAlpha(dimmedAlpha);
    for (const QString& text : bodyLines(field(c, section, "BodyText"))) {
        const std::optional<SlideTexts::BodyLine> line = c.texts.bodyLine(text);
        if (!line)
            continue;
        c.surface.setForeColor(line->dimmed ? dimmed : colour);
        place(line->text);
        c.surface.print(line->text);
    }
    c.surface.setForeColor(colour);
}

void drawSection(const SlideContext& c, int section, Placement placement)
{
    setHeadingFont(c, section);
    printPlaced(c, placement, c.texts.shown(field(c, section, "HeaderText")));
    setBodyFont(c, section);
    printBody(c, section, [&c, placement](const QString& line) { placeX(c, placement, line); });
}

void showLine(const SlideContext& c, int number, double x1, double y1, double x2, double y2)
{
    LineObject& line = c.surface.line(number);
    line.borderColor = c.surface.foreColor();
    line.x1 = x1;
    line.y1 = y1;
    line.x2 = x2;
    line.y2 = y2;
    line.borderWidth =
        TextNumber::toInt16(c.state.lineThickness, QStringLiteral("SlideLineThickness"));
    line.visible = true;
}

void drawDivider(const SlideContext& c)
{
    if (!c.state.lineVisible)
        return;
    const double y = c.surface.currentY();
    const double x = c.surface.scaleWidth() / 2;
    showLine(c, 7, x, y, x, c.surface.scaleHeight() - y);
}

// A right-column section stands level with its left partner. A partner that was not drawn
// still leaves the height where it would have stood, so its right section starts in the
// body and never over the header.
using Anchors = std::array<double, 3>;

} // namespace

namespace SlideLayouts
{

void drawSingle(const SlideContext& c)
{
    for (int section = 1; section <= 7; ++section) {
        if (field(c, section, "HeaderText").isEmpty())
            continue;
        if (section >= 2) {
            c.surface.setCurrentY(c.surface.currentY() + sectionGap);
            if (c.state.lineVisible) {
                const double y = c.surface.currentY();
                showLine(c, section - 1, 0, y, c.surface.scaleWidth(), y);
            }
            c.surface.setCurrentY(c.surface.currentY() + separatorGap);
        }
        drawSection(c, section, Placement::Centred);
    }
}

void drawSplitDouble(const SlideContext& c)
{
    drawDivider(c);
    Anchors anchors{};
    for (int section = 1; section <= 3; ++section) {
        const double y = c.surface.currentY() + (section >= 2 ? separatorGap : 0);
        anchors[section - 1] = y;
        if (field(c, section, "HeaderText").isEmpty())
            continue;
        c.surface.setCurrentY(y);
        drawSection(c, section, Placement::LeftColumn);
    }
    for (int section = 4; section <= 6; ++section) {
        if (field(c, section, "HeaderText").isEmpty())
            continue;
        c.surface.setCurrentY(anchors[section - 4]);
        drawSection(c, section, Placement::RightColumn);
    }
    SlideFooter::draw(c);
}

void drawSplitDoubleFreeText(const SlideContext& c)
{
    drawDivider(c);
    const double anchor = c.surface.currentY();
    const struct {
        int section;
        Placement heading;
        double bodyEdge;
    } columns[] = {{1, Placement::LeftColumn, freeTextLeftEdge},
                   {2, Placement::RightColumn, freeTextRightEdge}};
    for (const auto& column : columns) {
        if (field(c, column.section, "BodyText").isEmpty())
            continue;
        setHeadingFont(c, column.section);
        c.surface.setCurrentY(anchor);
        const QString heading = c.texts.shown(field(c, column.section, "HeaderText"));
        placeX(c, column.heading, heading);
        c.surface.setUnderline(true);
        c.surface.print(heading);
        c.surface.setUnderline(false);
        setBodyFont(c, column.section);
        const double bodyX = c.surface.scaleWidth() * column.bodyEdge;
        printBody(c, column.section, [&c, bodyX](const QString&) { c.surface.setCurrentX(bodyX); });
    }
    SlideFooter::draw(c);
}

} // namespace SlideLayouts
