/*
 * Turns edits in the slide editor into preview redraws. Each watched control signal, a new menu or
 * a fetched temperature restarts one single-shot 40 ms timer. Only the timer's timeout calls the
 * preview's draw, with the record the slide callback builds at that moment. The temperature comes
 * from the TemperatureService member, whose fetched signal passes the current value to the preview
 * before the redraw.
 */
#include "SlidePreviewDriver.h"

#include "SlidePreview.h"
#include "SlideRecord.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

SlidePreviewDriver::SlidePreviewDriver(SlidePreview& preview, const Clock& clock,
                                       std::function<SlideRecord()> slide, QObject* parent)
    : QObject(parent), m_preview(preview), m_slide(std::move(slide)), m_temperature(clock)
{
    // start() on a running timer restarts it, so five keystrokes 20 ms apart lead to one draw, 40
    // ms after the last.
    m_burst.setSingleShot(true);
    m_burst.setInterval(40);
    connect(&m_burst, &QTimer::timeout, this, &SlidePreviewDriver::draw);
    connect(&m_temperature, &TemperatureService::fetched, this, [this] {
        // The temperature is stored on the preview first, so the draw that follows shows it.
        m_preview.setTemperature(m_temperature.current());
        m_burst.start();
    });
}

void SlidePreviewDriver::watch(const QWidget& editor)
{
    const auto changed = [this] { m_burst.start(); };
    // findChildren searches recursively, so controls inside tabs are found; controls created after
    // this call are not connected, and other kinds of widget never trigger a redraw.
    for (QObject* child : editor.findChildren<QWidget*>()) {
        if (auto* edit = qobject_cast<QLineEdit*>(child))
            connect(edit, &QLineEdit::textChanged, this, changed);
        else if (auto* body = qobject_cast<QPlainTextEdit*>(child))
            connect(body, &QPlainTextEdit::textChanged, this, changed);
        else if (auto* box = qobject_cast<QComboBox*>(child))
            connect(box, &QComboBox::currentTextChanged, this, changed);
        else if (auto* check = qobject_cast<QCheckBox*>(child))
            connect(check, &QCheckBox::toggled, this, changed);
        else if (auto* date = qobject_cast<QDateEdit*>(child))
            connect(date, &QDateEdit::dateChanged, this, changed);
    }
}

void SlidePreviewDriver::setWeatherSite(const QString& zipCode, const QString& siteAddress)
{
    m_temperature.setSite(zipCode, siteAddress);
}

void SlidePreviewDriver::setMenu(std::shared_ptr<const Menu> menu)
{
    m_preview.setMenu(std::move(menu));
    // The redraw makes the prices from the new menu show.
    m_burst.start();
}

void SlidePreviewDriver::draw()
{
    // The record is built when the timer fires rather than at each change, so it holds every edit
    // of the burst.
    m_preview.draw(m_slide());
}
