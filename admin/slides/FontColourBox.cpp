/*
 * Keeps a line edit's colour number and its look in step: every text change repaints the box in
 * the colour the number stands for, and pick fills the number in from the colour dialog.
 */
#include "FontColourBox.h"

#include "ColorNumber.h"
#include "Prompts.h"

#include <QLineEdit>

FontColourBox::FontColourBox(QLineEdit* box, Prompts& prompts) : m_box(box), m_prompts(prompts)
{
    QObject::connect(box, &QLineEdit::textChanged, box, [this] { showSwatch(); });
}

void FontColourBox::pick()
{
    const std::optional<QColor> chosen = m_prompts.color(m_lastPicked);
    // A cancelled dialog leaves both the box and the remembered colour as they were.
    if (!chosen)
        return;
    m_lastPicked = *chosen;
    m_box->setText(offeredNumber());
}

QString FontColourBox::offeredNumber() const
{
    return QString::number(ColorNumber::fromColor(m_lastPicked));
}

void FontColourBox::showSwatch()
{
    bool ok = false;
    const qint64 number = m_box->text().toLongLong(&ok);
    // Anything other than a whole number from 0 to 16777215, the largest 24-bit value, shows
    // white.
    const QColor swatch = (ok && number >= 0 && number <= 16777215)
                              ? ColorNumber::toColor(qint32(number))
                              : QColor(Qt::white);
    QPalette palette = m_box->palette();
    palette.setColor(QPalette::Base, swatch);
    // The number stays readable on dark and light colours alike.
    palette.setColor(QPalette::Text, swatch.lightnessF() < 0.5 ? Qt::white : Qt::black);
    m_box->setPalette(palette);
}
