/*
 * Expands each slide text through the menu at the slide's moment and collects the item references
 * it could not resolve; a body line with a sold-out item is dimmed, or dropped when the menu's
 * style hides it.
 */
#include "SlideTexts.h"

#include "Menu.h"

SlideTexts::SlideTexts(const Menu& menu, const QDateTime& moment) : m_menu(menu), m_moment(moment)
{
}

ExpandedText SlideTexts::expand(const QString& text)
{
    ExpandedText expanded = m_menu.expand(text, m_moment);
    // Appended, never replaced: unresolved() gathers the references from every shown and bodyLine
    // call on this object.
    m_unresolved += expanded.unresolved;
    return expanded;
}

QString SlideTexts::shown(const QString& text)
{
    return expand(text).text;
}

std::optional<SlideTexts::BodyLine> SlideTexts::bodyLine(const QString& line)
{
    ExpandedText expanded = expand(line);
    if (!expanded.soldOut)
        return BodyLine{expanded.text, false};
    if (m_menu.style().soldOut == MenuStyle::SoldOut::Hide)
        return std::nullopt;
    return BodyLine{expanded.text, true};
}
