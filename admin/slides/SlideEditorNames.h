#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The object names of the slide editor's controls and which slide field each one shows.
namespace SlideEditorNames
{

// The six editing controls of one menu section and their labels.
struct Section {
    QString headerText, headerSize, headerName, bodyText, bodySize, bodyName;
    // Labels in the same order.
    QStringList labels;
};
// Sections 1 to 7.
Section section(int number);

struct Binding {
    QString column;
    QString control;
};
// Every field with its control, in the order the editor shows a record: the check boxes
// before the sections (their reactions may empty the footer text), the slide type last.
const QList<Binding>& fieldMap();

// The single-line and multi-line text boxes that a new slide empties, in their order.
const QStringList& textBoxes();
// The text boxes whose texts the board draws, where items may be referred to: the header, the
// sub header and each section's heading and body.
const QStringList& drawnTextBoxes();
// All 36 combo boxes in the order they are emptied after a delete.
const QStringList& comboBoxesCleared();
// The combo boxes that a new slide empties, in their order.
const QStringList& comboBoxesForNewSlide();
// The combo boxes offering font families, and those offering sizes.
const QStringList& fontNameCombos();
const QStringList& fontSizeCombos();

} // namespace SlideEditorNames
