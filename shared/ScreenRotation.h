#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <optional>

class BoardDatabase;

// How far a board's screen is turned, clockwise as one faces it: 0, 90, 180 or 270 degrees.
// Stored as the setting BoardRotation; Brevix.conf's [Board] Rotation wins, so the boards of
// one chain, which share their settings, can each hang their own way.
class ScreenRotation
{
public:
    static QString column() { return QStringLiteral("BoardRotation"); }
    static const QList<int>& choices();
    // The turn to draw with: one of the choices, anything else no turn.
    static int drawnTurn(int degrees) { return choices().contains(degrees) ? degrees : 0; }
    // The size a slide is laid out at for a screen of that size turned by degrees.
    static QSize laidOutSize(const QSize& screen, int degrees)
    {
        return degrees == 90 || degrees == 270 ? screen.transposed() : screen;
    }
    // The written value in degrees; empty text is 0, any other text none.
    static std::optional<int> parse(const QString& text);
    // A written value that is none of the choices counts as 0, and is logged as read in where.
    static int parseOrNone(const QString& text, const QString& where);

    explicit ScreenRotation(std::optional<int> configured = std::nullopt) : m_configured(configured)
    {
    }

    // The rotation to draw with: Brevix.conf's when set, otherwise the stored one, 0 for a file
    // without a settings row. A stored value that is no rotation counts as 0 and is logged once,
    // until it changes. Throws DbError when the settings cannot be read.
    int read(BoardDatabase* db);
    bool isConfigured() const { return m_configured.has_value(); }

private:
    std::optional<int> m_configured;
    // The stored text last refused, so a board reading it at every pass says so once.
    QString m_refused;
};
