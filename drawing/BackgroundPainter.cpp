/*
 * Paints the layer under a slide's text. It reads the temperature when the slide asks for it,
 * clears the surface, sets the text colour and paints the named background picture, falling back
 * to the default board picture or to a picture drawn in code. Picture failures are logged per file
 * path and cleared once that path paints. A DbError of any other kind leaves the fallback screen
 * on the surface and goes on to the caller.
 */
#include "BackgroundPainter.h"

#include "BoardState.h"
#include "ColorNumber.h"
#include "DbError.h"
#include "Logging.h"
#include "SlideRecord.h"
#include "SlideSurface.h"

#include <QLinearGradient>
#include <QPainter>

namespace
{
void drawCentredLine(QPainter& painter, const QRect& area, int pixelSize, const QColor& colour,
                     Qt::Alignment vertical, const QString& text)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // Kept at least 1 because on a small surface the computed size can be 0; for example, 21
    // pixels high gives 21/22 = 0.
    font.setPixelSize(std::max(1, pixelSize));
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(area, Qt::AlignHCenter | vertical, text);
}

// Stands in for DefaultBoard.jpg when that cannot be loaded, so even a board without its
// database and its pictures says what it is rather than showing black.
QImage builtInPicture(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, QColor(30, 38, 62));
    gradient.setColorAt(1, QColor(8, 10, 18));
    painter.fillRect(image.rect(), gradient);
    // At 1080 pixels high, the title is 154 px at the bottom of the top half, and the second line
    // is 49 px, starting 36 px below the middle.
    const int half = size.height() / 2;
    drawCentredLine(painter, QRect(0, 0, size.width(), half), size.height() / 7,
                    QColor(235, 240, 250), Qt::AlignBottom, QStringLiteral("Brevix"));
    drawCentredLine(painter, QRect(0, half + size.height() / 30, size.width(), half),
                    size.height() / 22, QColor(180, 190, 215), Qt::AlignTop,
                    QStringLiteral("Nothing to show yet"));
    return image;
}
} // namespace

BackgroundPainter::BackgroundPainter(const InstallFolder& folder, const Clock& clock)
    : m_folder(folder), m_pictureLogs(lcDrawing(), QStringLiteral("Loading picture %1"), clock)
{
}

void BackgroundPainter::paintSlideBackground(const SlideRecord& slide, SlideSurface& surface,
                                             BoardState& state,
                                             const std::function<QString()>& weather)
{
    // Read before the surface is touched; with no weather function, the text is empty.
    if (slide.isTrue("ShowCurrentTemp"))
        state.temperatureText = weather ? weather() : QString();
    startAfresh(surface);
    try {
        surface.setForeColor(ColorNumber::toColor(slide.toInt32("SlideFontColor")));
        paintBackgroundPicture(slide, surface, state);
    } catch (const DbError&) {
        paintFallbackScreen(surface);
        // Rethrown after the fallback screen so the caller still learns of the failure.
        throw;
    }
}

void BackgroundPainter::startAfresh(SlideSurface& surface)
{
    surface.line(7).visible = false;
    surface.clear();
    surface.resetFont();
}

void BackgroundPainter::paintColour(SlideSurface& surface, const QColor& colour)
{
    startAfresh(surface);
    // Started afresh like a picture background, so no earlier line or font carries over.
    surface.cover([&colour](QImage& canvas) { canvas.fill(colour); });
}

void BackgroundPainter::paintPicture(SlideSurface& surface, const QString& path)
{
    surface.cover([this, &path](QImage& canvas) { m_backgrounds.paint(path, canvas); });
    // Reached only when painting did not throw, so a failure log for this path ends only on
    // success.
    m_pictureLogs.cleared(path);
}

bool BackgroundPainter::paintDefaultBoard(SlideSurface& surface)
{
    const QString path = m_folder.defaultBoardFile();
    try {
        paintPicture(surface, path);
        return true;
    } catch (const DbError& error) {
        m_pictureLogs.failed(path, error.describe());
        // The failure is logged rather than thrown, so each caller chooses what follows.
        return false;
    }
}

void BackgroundPainter::paintBackgroundPicture(const SlideRecord& slide, SlideSurface& surface,
                                               BoardState& state)
{
    const QString name = slide.text("SlideBackGroundImage");
    // Built before the name check, so a rejected name is logged under its path too.
    const QString path = m_folder.backgroundFile(name);
    try {
        // Only files of the backgrounds folder itself are backgrounds.
        if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
            name == QLatin1String("..") || name == QLatin1String("."))
            throw DbError(DbError::Kind::FileNotFound,
                          QStringLiteral("Not a background: %1").arg(name));
        paintPicture(surface, path);
    } catch (const DbError& error) {
        m_pictureLogs.failed(path, error.describe());
        if (error.kind() == DbError::Kind::FileNotFound) {
            // Rejected names arrive here as well, since they throw FileNotFound.
            state.boardMessage = QStringLiteral("Backgound Image Not Found");
            // Without the fallback picture the slide's text shows on black: the built-in
            // picture's own words would stand under the slide's.
            paintDefaultBoard(surface);
        } else if (error.kind() == DbError::Kind::InvalidPicture) {
            // No fallback picture is painted in this case.
            state.boardMessage = QStringLiteral("Invalid Backgound Image - Use Another Image");
        } else {
            // Any other kind reaches paintSlideBackground's handler, which paints the fallback
            // screen.
            throw;
        }
    }
}

void BackgroundPainter::paintFallbackScreen(SlideSurface& surface)
{
    surface.clear();
    // The drawn picture is used only when the default board picture fails.
    if (!paintDefaultBoard(surface))
        surface.paintPicture(builtInPicture(surface.pixelSize()));
    // Shown even before any slide was drawn, so an empty day never leaves the screen black.
    surface.setVisible(true);
    surface.hideAllLines();
}
