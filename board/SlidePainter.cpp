#include "SlidePainter.h"

#include "BoardState.h"
#include "ColorNumber.h"
#include "DbError.h"
#include "SlideRecord.h"
#include "SlideSurface.h"

void SlidePainter::prepare(const SlideRecord& slide, SlideSurface& surface, BoardState& state,
                           const std::function<QString()>& weather)
{
    if (slide.isTrue("ShowCurrentTemp"))
        state.temperatureText = weather ? weather() : QString();
    surface.line(7).visible = false;
    surface.clear();
    surface.resetFont();
    try {
        surface.setForeColor(ColorNumber::toColor(slide.toInt32("SlideFontColor")));
        paintBackground(slide, surface, state);
    } catch (const DbError&) {
        paintFallbackScreen(surface);
        throw;
    }
}

void SlidePainter::paintPicture(SlideSurface& surface, const QString& path)
{
    surface.paintPicture(m_backgrounds.load(path, surface.pixelSize()));
}

void SlidePainter::paintBackground(const SlideRecord& slide, SlideSurface& surface,
                                   BoardState& state)
{
    try {
        const QString name = slide.text("SlideBackGroundImage");
        // Only files of the backgrounds folder itself are backgrounds.
        if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
            name == QLatin1String("..") || name == QLatin1String("."))
            throw DbError(DbError::Kind::FileNotFound,
                          QStringLiteral("Not a background: %1").arg(name));
        paintPicture(surface, m_folder.backgroundFile(name));
    } catch (const DbError& error) {
        if (error.kind() == DbError::Kind::FileNotFound) {
            state.boardMessage = QStringLiteral("Backgound Image Not Found");
            try {
                paintPicture(surface, m_folder.defaultBoardFile());
            } catch (const DbError&) {
                // Without the fallback picture the slide's text still shows on black.
            }
        } else if (error.kind() == DbError::Kind::InvalidPicture) {
            state.boardMessage = QStringLiteral("Invalid Backgound Image - Use Another Image");
        } else {
            throw;
        }
    }
}

void SlidePainter::paintFallbackScreen(SlideSurface& surface)
{
    surface.clear();
    try {
        paintPicture(surface, m_folder.defaultBoardFile());
    } catch (const DbError&) {
        // Gone since start-up: the surface stays black until the next retry.
    }
    // Shown even before any slide was drawn, so an empty day never leaves the screen black.
    surface.setVisible(true);
    surface.hideAllLines();
}
