#pragma once

#include <QString>

class SlideEditorControls;

// What the editor's tabs and labels mean for a slide type: "Single" has seven menu sections,
// the split types turn the seventh tab into the footer, and "Split Double - Free Text" offers
// only a left and a right column. Any other text changes nothing.
namespace SlideTypeLayout
{
void apply(SlideEditorControls& controls, const QString& type);
}
