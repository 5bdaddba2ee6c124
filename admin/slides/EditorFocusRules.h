#pragma once

#include <QList>
#include <Qt>
#include <functional>

class Prompts;
class QCheckBox;
class QWidget;
class SlideEditorControls;

// What happens when the focus leaves one of the editor's controls: text is tidied, the slide
// speed checked, and the footer text and the footer options kept from excluding each other.
class EditorFocusRules
{
public:
    // formLoaded: whether the editor has finished loading; before, the footer rules keep quiet.
    EditorFocusRules(SlideEditorControls& controls, Prompts& prompts,
                     std::function<bool()> formLoaded);

    // The controls whose loss of focus counts.
    QList<QWidget*> watched() const;
    void focusLeft(QWidget* control, Qt::FocusReason reason);

private:
    void applyRule(QWidget* control);
    void footerCheckLeft(QCheckBox* box);
    void footerFontLeft();
    void footerTextLeft();
    void slideSpeedLeft();

    SlideEditorControls& m_c;
    Prompts& m_prompts;
    std::function<bool()> m_formLoaded;
    bool m_inRule = false;
};
