#pragma once

#include "SlideDrawer.h"
#include "SlideRecord.h"
#include "SlideSurface.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <optional>

class Clock;
class InstallFolder;

// The slide as the board will draw it, through the board's own entry point, at the board
// screen's size and shown scaled down to the pane's width.
class SlidePreview : public QWidget
{
    Q_OBJECT
public:
    SlidePreview(const InstallFolder& folder, const Clock& clock, QWidget* parent = nullptr);

    // The size of the board's screen; the pane keeps the aspect ratio of the slide on it.
    void setBoardSize(const QSize& size);
    // How far the board's screen is turned clockwise: the slide is laid out for the turned
    // screen and shown upright, as one reads it there. The last slide is drawn again.
    void setRotation(int degrees);
    // The outdoor temperature the footer shows, the last one known; empty for none.
    void setTemperature(const QString& temperature) { m_temperature = temperature; }
    // The items the slide's references show, as the board reads them.
    void setMenu(std::shared_ptr<const Menu> menu) { m_menu = std::move(menu); }

    // Draws the slide as the board would at this moment, after a slide drawn whole. A field
    // that does not convert stops the drawing there, as on the board.
    void draw(const SlideRecord& slide);
    // The last drawing at the size the slide is laid out for, and what it printed where.
    QImage picture() const { return m_picture; }
    const SlideSurface& surface() const { return m_surface; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void scalePicture();
    void layOutForBoard();

    const Clock& m_clock;
    SlideDrawer m_drawer;
    SlideSurface m_surface;
    QSize m_boardSize;
    int m_rotation = 0;
    std::optional<SlideRecord> m_slide;
    QString m_temperature;
    std::shared_ptr<const Menu> m_menu;
    QImage m_picture;
    QPixmap m_shown;
};
