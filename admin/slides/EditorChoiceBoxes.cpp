/*
 * Fills the editor's choice boxes: fill appends a list without changing what a box shows, and
 * fillFixedLists applies it to the lists that need no database.
 */
#include "EditorChoiceBoxes.h"

#include "ChoiceLists.h"
#include "SlideEditorControls.h"
#include "SlideEditorNames.h"

#include <QComboBox>
#include <QSignalBlocker>

void EditorChoiceBoxes::fill(QComboBox* box, const QStringList& items)
{
    const QSignalBlocker quiet(box);
    const QString shown = box->currentText();
    box->addItems(items);
    // findText gives -1 for a text not in the list, which blanks an editable box's text, so
    // setEditText puts the text back afterwards.
    box->setCurrentIndex(box->findText(shown));
    box->setEditText(shown);
}

void EditorChoiceBoxes::fillFixedLists(SlideEditorControls& controls)
{
    const QStringList families = ChoiceLists::fontFamilies();
    for (const QString& name : SlideEditorNames::fontNameCombos())
        fill(controls.combo(name.mid(5).toInt()), families);
    const QStringList sizes = ChoiceLists::fontSizes();
    for (const QString& name : SlideEditorNames::fontSizeCombos())
        fill(controls.combo(name.mid(5).toInt()), sizes);
    fill(controls.Combo33, ChoiceLists::lineVisibleValues());
    fill(controls.Combo34, ChoiceLists::lineThicknesses());
    fill(controls.Combo36, ChoiceLists::slideTypes());
}
