#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class Menu;
struct ExpandedText;

// The texts of one slide as the board shows them: item references become the menu's prices
// at the slide's moment, and a body line with a sold-out item is dimmed or left out as the
// menu's style says. Collects the references drawn as typed, for the log.
class SlideTexts
{
public:
    struct BodyLine {
        QString text;
        bool dimmed = false;
    };

    SlideTexts(const Menu& menu, const QDateTime& moment);

    // A header, sub header, section heading or footer text: a sold-out price reads "Sold Out".
    QString shown(const QString& text);
    // A body line; nothing when it is to be left out.
    std::optional<BodyLine> bodyLine(const QString& line);

    const QStringList& unresolved() const { return m_unresolved; }

private:
    ExpandedText expand(const QString& text);

    const Menu& m_menu;
    QDateTime m_moment;
    QStringList m_unresolved;
};
