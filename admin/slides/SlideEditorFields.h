#pragma once

#include "UnsavedChangesGuard.h"

class SlideEditorControls;
class SlideRecord;

// A slide's fields into the editor's controls and back, each field through its control.
class SlideEditorFields
{
public:
    explicit SlideEditorFields(SlideEditorControls& controls) : m_c(controls) {}

    // Every field as the editor holds it now: the date only with the date option, the showing
    // window and the boards in their stored forms.
    UnsavedChangesGuard::Values values() const;
    // The same in the stored form of each field.
    SlideRecord record() const;
    void show(const SlideRecord& slide);
    // After the last slide went: every box blank.
    void showNone();
    // The boxes a new slide starts from: blank, without a showing window.
    void empty();

private:
    SlideEditorControls& m_c;
};
