#pragma once

#include <QStringList>

class QComboBox;
class SlideEditorControls;

// The lists of the editor's choice boxes.
namespace EditorChoiceBoxes
{
// Filling a list picks nothing: the box keeps showing what it showed, and its list position
// is the entry of that text, if there is one.
void fill(QComboBox* box, const QStringList& items);
// The lists that do not depend on the database: font names, font sizes, whether the line
// shows, its thickness and the slide types.
void fillFixedLists(SlideEditorControls& controls);
} // namespace EditorChoiceBoxes
