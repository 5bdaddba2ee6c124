#pragma once

#include <functional>

class QLineEdit;
class QMainWindow;
class SlideEditorControls;

namespace SlideManagerKeys
{
// Keyboard commands for the editor's buttons and the list's filter, named in the buttons'
// tips: Ctrl+S, Ctrl+N (not while a new slide is open), Page Up, Page Down and Ctrl+F.
void add(QMainWindow& window, SlideEditorControls& controls, QLineEdit* filter,
         std::function<bool()> inNewSlideMode);
} // namespace SlideManagerKeys
