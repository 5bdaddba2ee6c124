#include "SlidePreview.h"

#include "Clock.h"
#include "Logging.h"
#include "ScreenRotation.h"
#include "SlideRecord.h"

#include <QPainter>

SlidePreview::SlidePreview(const InstallFolder& folder, const Clock& clock, QWidget* parent)
    : QWidget(parent), m_clock(clock), m_drawer(folder, clock)
{
    setObjectName(QStringLiteral("picPreview"));
    setAccessibleName(QStringLiteral("Preview of the slide as the board shows it"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setBoardSize(QSize(1920, 1080));
}

void SlidePreview::setBoardSize(const QSize& size)
{
    m_boardSize = size;
    layOutForBoard();
}

void SlidePreview::setRotation(int degrees)
{
    m_rotation = degrees;
    layOutForBoard();
    if (m_slide)
        draw(*m_slide);
}

void SlidePreview::layOutForBoard()
{
    // What the board turns back onto its screen is shown as laid out: upright.
    m_surface.resize(ScreenRotation::laidOutSize(m_boardSize, m_rotation));
    updateGeometry();
}

int SlidePreview::heightForWidth(int width) const
{
    const QSize board = m_surface.size();
    return board.isEmpty() ? width * 9 / 16 : width * board.height() / board.width();
}

QSize SlidePreview::sizeHint() const
{
    return QSize(320, heightForWidth(320));
}

void SlidePreview::draw(const SlideRecord& slide)
{
    // As the defaults have it: the slide edited stands in the table, and the one before it on
    // the board was drawn whole.
    m_slide = slide;
    SlideRequest request;
    request.slide = slide;
    request.moment = m_clock.now();
    request.size = m_surface.size();
    request.temperature = [this] { return m_temperature; };
    request.menu = m_menu;
    DrawnSlide drawn = m_drawer.draw(request, m_surface.handOnPixels());
    // A half-typed slide often has a field that does not convert yet: not worth a warning.
    if (drawn.error)
        qCDebug(lcAdmin).noquote()
            << "SlidePreview::draw: drawing stopped:" << drawn.error->describe();
    m_surface = std::move(drawn.surface);
    m_picture = m_surface.composed();
    scalePicture();
    update();
}

void SlidePreview::scalePicture()
{
    if (m_picture.isNull() || width() <= 0)
        return;
    m_shown = QPixmap::fromImage(m_picture.scaled(size() * devicePixelRatioF(), Qt::KeepAspectRatio,
                                                  Qt::SmoothTransformation));
    m_shown.setDevicePixelRatio(devicePixelRatioF());
}

void SlidePreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    scalePicture();
}

void SlidePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (m_shown.isNull())
        return;
    const QSizeF shown = m_shown.deviceIndependentSize();
    painter.drawPixmap(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2),
                       m_shown);
}
