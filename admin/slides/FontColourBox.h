#pragma once

#include <QColor>

class Prompts;
class QLineEdit;

// The slide's font colour: a number in its box, shown as a swatch behind it, and picked in the
// colour dialog, which opens on the colour last picked in it during this run.
class FontColourBox
{
public:
    FontColourBox(QLineEdit* box, Prompts& prompts);

    // Opens the colour dialog; a colour picked there goes into the box.
    void pick();
    // The colour the dialog would offer, as the slide stores it.
    QString offeredNumber() const;

private:
    void showSwatch();

    QLineEdit* m_box;
    Prompts& m_prompts;
    QColor m_lastPicked = Qt::black;
};
