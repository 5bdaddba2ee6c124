/*
 * Draws the sample 1920×1080 backgrounds and a fallback board picture with QPainter and saves them
 * as JPEG files. Every picture starts from paintBase, which lays down a vertical gradient and a
 * soft glow. writeBackgrounds then adds waves or stripes depending on the palette's file name,
 * followed by seeded bokeh and a vignette. writeDefaultBoard instead adds bokeh, the vignette and
 * three right-aligned lines of text. Fixed seeds place the circles the same way on every build,
 * and any failed write throws std::runtime_error.
 */
#include "DemoPictures.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>
#include <stdexcept>

namespace
{
const QSize pictureSize(1920, 1080);

// name doubles as the output file name; top and bottom colour the sky gradient, glow the central
// light, and accent every overlay.
struct Palette {
    const char* name;
    QColor top, bottom, glow, accent;
};

// Soft circles of light, placed the same way at every build.
void paintBokeh(QPainter& painter, const QColor& accent, quint32 seed)
{
    // Seeding per picture makes the layout repeatable: writeBackgrounds passes 7 to 11 in palette
    // order and writeDefaultBoard passes 99.
    QRandomGenerator random(seed);
    for (int i = 0; i < 38; ++i) {
        const QPointF centre(random.bounded(pictureSize.width()),
                             random.bounded(pictureSize.height()));
        // bounded(n) yields 0 to n − 1, so radii run from 30 to 179 px and the alpha below from 10
        // to 33.
        const double radius = 30 + random.bounded(150);
        QColor inner = accent;
        inner.setAlpha(10 + random.bounded(24));
        QColor outer = accent;
        outer.setAlpha(0);
        QRadialGradient gradient(centre, radius);
        gradient.setColorAt(0, inner);
        // Solid to 70 % of the radius, then fading to transparent, which gives a soft-edged disc.
        gradient.setColorAt(0.7, inner);
        gradient.setColorAt(1, outer);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawEllipse(centre, radius, radius);
    }
}

// Gentle waves across the lower part of the picture.
void paintWaves(QPainter& painter, const QColor& accent)
{
    for (int band = 0; band < 6; ++band) {
        QPainterPath path;
        // Bands start at y = 640 and step 75 px down, so the last sits at 1015; each is shifted
        // 0.9 rad in phase from the one above.
        const double base = 640 + band * 75;
        path.moveTo(0, base);
        // Samples every 40 px; 1920 is a multiple of 40, so the last point lands on the right
        // edge. Crests reach about 52 px (38 + 14) either side of base.
        for (int x = 0; x <= pictureSize.width(); x += 40) {
            const double phase = x / 260.0 + band * 0.9;
            path.lineTo(x, base + 38 * std::sin(phase) + 14 * std::sin(phase * 2.3));
        }
        // Closing the path along the bottom fills everything under the curve, so the bands overlap
        // and the lower ones pile up alpha, which itself rises from 12 to 32.
        path.lineTo(pictureSize.width(), pictureSize.height());
        path.lineTo(0, pictureSize.height());
        path.closeSubpath();
        QColor fill = accent;
        fill.setAlpha(12 + band * 4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawPath(path);
    }
}

// Fine diagonal lines, like brushed slate.
void paintStripes(QPainter& painter, const QColor& accent)
{
    QColor line = accent;
    line.setAlpha(14);
    painter.setPen(QPen(line, 2));
    // Each line runs at 45°, from x on the bottom edge to x + 1080 on the top, every 18 px.
    // Starting at x = −1080 lets lines whose bottom end lies left of the picture still cross its
    // upper-left part.
    for (int x = -pictureSize.height(); x < pictureSize.width(); x += 18)
        painter.drawLine(QPointF(x, pictureSize.height()), QPointF(x + pictureSize.height(), 0));
}

QImage paintBase(const Palette& palette)
{
    // RGB32 has no alpha channel, so the first fill must cover every pixel.
    QImage image(pictureSize, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, pictureSize.height());
    sky.setColorAt(0, palette.top);
    sky.setColorAt(1, palette.bottom);
    painter.fillRect(image.rect(), sky);
    // Centred a third of the way down at (960, 378); radius 1100 just clears the top corners
    // (about 1032 px away) but not the bottom ones, so the glow tints most of the picture as it
    // fades from alpha 90.
    QRadialGradient glow(QPointF(pictureSize.width() * 0.5, pictureSize.height() * 0.35), 1100);
    QColor centre = palette.glow;
    centre.setAlpha(90);
    QColor edge = palette.glow;
    edge.setAlpha(0);
    glow.setColorAt(0, centre);
    glow.setColorAt(1, edge);
    painter.fillRect(image.rect(), glow);
    return image;
}

void darkenEdges(QPainter& painter)
{
    QRadialGradient vignette(QPointF(pictureSize.width() / 2.0, pictureSize.height() / 2.0),
                             pictureSize.width() * 0.75);
    vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, 120));
    painter.fillRect(QRect(QPoint(0, 0), pictureSize), vignette);
}

// One line of text whose baseline ends at (right, baseline).
void drawCornerLine(QPainter& painter, int right, int baseline, int pixelSize, QFont::Weight weight,
                    const QColor& colour, const QString& text)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    painter.setFont(font);
    painter.setPen(colour);
    // The text is right-aligned by starting it its own width left of right, measured with the font
    // just set on the painter.
    painter.drawText(QPointF(right - painter.fontMetrics().horizontalAdvance(text), baseline),
                     text);
}

void save(const QImage& image, const QString& file)
{
    // Quality 90 of 100; QImage::save returns false on failure, which becomes an exception naming
    // the file.
    if (!image.save(file, "JPG", 90))
        throw std::runtime_error("cannot write " + file.toStdString());
}
} // namespace

namespace DemoPictures
{

QStringList writeBackgrounds(const QString& folder)
{
    // Array order fixes the seeds (Slate 7 through Forest 11) and the order of the returned names.
    const Palette palettes[] = {
        {"Slate.jpg", QColor(38, 44, 52), QColor(16, 18, 22), QColor(90, 110, 130),
         QColor(200, 210, 220)},
        {"Ocean.jpg", QColor(10, 48, 92), QColor(4, 20, 40), QColor(40, 140, 170),
         QColor(120, 210, 230)},
        {"Espresso.jpg", QColor(74, 44, 28), QColor(30, 16, 10), QColor(170, 110, 60),
         QColor(240, 200, 150)},
        {"Sunset.jpg", QColor(120, 40, 70), QColor(40, 14, 40), QColor(240, 130, 70),
         QColor(255, 190, 120)},
        {"Forest.jpg", QColor(22, 64, 44), QColor(8, 26, 18), QColor(90, 160, 90),
         QColor(190, 230, 160)},
    };
    QStringList names;
    quint32 seed = 7;
    for (const Palette& palette : palettes) {
        QImage image = paintBase(palette);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const QString name = QString::fromLatin1(palette.name);
        // The extra layer is picked by file name: Ocean and Forest get waves, Slate gets stripes,
        // Espresso and Sunset get none.
        if (name == QLatin1String("Ocean.jpg") || name == QLatin1String("Forest.jpg"))
            paintWaves(painter, palette.accent);
        else if (name == QLatin1String("Slate.jpg"))
            paintStripes(painter, palette.accent);
        paintBokeh(painter, palette.accent, seed++);
        darkenEdges(painter);
        // end() finishes painting before the image is saved.
        painter.end();
        save(image, QDir(folder).filePath(name));
        names << name;
    }
    return names;
}

void writeDefaultBoard(const QString& file)
{
    // The empty name is never read by paintBase; only the colours matter here.
    QImage image = paintBase(
        {"", QColor(24, 30, 48), QColor(8, 10, 18), QColor(70, 90, 150), QColor(150, 170, 230)});
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBokeh(painter, QColor(150, 170, 230), 99);
    darkenEdges(painter);

    // The board also lays this picture under a slide whose own background is missing, so its
    // words keep to the bottom-right corner, clear of the headers, the sections and the
    // centred footer.
    const int right = pictureSize.width() - 56;
    // Baselines 948, 994 and 1030 step towards the bottom edge, and each line ends at x = 1864, 56
    // px from the right.
    drawCornerLine(painter, right, 948, 52, QFont::Light, QColor(235, 240, 250),
                   QStringLiteral("Brevix"));
    drawCornerLine(painter, right, 994, 26, QFont::Normal, QColor(205, 214, 236),
                   QStringLiteral("Nothing to show yet"));
    drawCornerLine(painter, right, 1030, 20, QFont::Normal, QColor(150, 162, 192),
                   QStringLiteral("Add slides for today in Admin-Brevix"));
    painter.end();
    save(image, file);
}

} // namespace DemoPictures
