#pragma once

#include "SlideDrawer.h"
#include "SlideSurface.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

class Clock;
class InstallFolder;
class SlideRecord;

// The slide as the board will draw it, through the board's own entry point, at the board
// screen's size and shown scaled down to the pane's width.
class SlidePreview : public QWidget
{
    Q_OBJECT
public:
    SlidePreview(const InstallFolder& folder, const Clock& clock, QWidget* parent = nullptr);

    // The size the board draws at; the pane keeps its aspect ratio.
    void setBoardSize(const QSize& size);
    // The outdoor temperature the footer shows, the last one known; empty for none.
    void setTemperature(const QString& temperature) { m_temperature = temperature; }
    // The items the slide's references show, as the board reads them.
    void setMenu(std::shared_ptr<const Menu> menu) { m_menu = std::move(menu); }

    // Draws the slide as the board would at this moment, after a slide drawn whole. A field
    // that does not convert stops the drawing there, as on the board.
    void draw(const SlideRecord& slide);
    // The last drawing at the board's size, and what it printed where.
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

    const Clock& m_clock;
    SlideDrawer m_drawer;
    SlideSurface m_surface;
    QString m_temperature;
    std::shared_ptr<const Menu> m_menu;
    QImage m_picture;
    QPixmap m_shown;
};
