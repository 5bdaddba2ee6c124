/*
 * Sets the editor's tab texts, enabled tabs, captions and visible controls for a slide type. apply
 * compares the type with three exact strings. Each branch renames tabs 0, 1 and 6, enables or
 * disables tabs 2 to 5, and rewrites captions by label number. Labels 11 to 26 serve the first two
 * tabs, and 49, 51 and 52 serve tab 6. A type matching none of the three leaves everything as the
 * previous call set it.
 */
#include "SlideTypeLayout.h"

#include "SlideEditorControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

namespace
{
// Each pair is a label number and the caption it gets; the caption strings are read as Latin-1.
void setLabels(SlideEditorControls& c, std::initializer_list<std::pair<int, const char*>> labels)
{
    for (const auto& [number, caption] : labels)
        c.setCaption(number, QLatin1String(caption));
}

// Restores the menu wording on labels 11 to 26, undoing the column captions the free-text branch
// puts there when the type switches back.
void sectionLabelsForMenus(SlideEditorControls& c)
{
    setLabels(c, {{11, "Section 1 Header Text"},
                  {13, "Section 1 Header Font Size"},
                  {14, "Section 1 Header Font Name"},
                  {22, "Section 2 Header Text"},
                  {20, "Section 2 Header Font Size"},
                  {19, "Section 2 Header Font Name"},
                  {18, "Section 1 Body Text"},
                  {16, "Section 1 Body Font Size"},
                  {15, "Section 1 Body Font Name"},
                  {26, "Section 2 Body Text"},
                  {24, "Section 2 Body Font Size"},
                  {23, "Section 2 Body Font Name"}});
}

void footerLabels(SlideEditorControls& c)
{
    setLabels(c, {{49, "Footer Text"}, {51, "Footer Font Size"}, {52, "Footer Font Name"}});
}

// Only tabs 2 to 5 change here, because tabs 0, 1 and 6 are used by every layout.
void enableMiddleTabs(SlideEditorControls& c, bool enabled)
{
    for (int tab = 2; tab <= 5; ++tab)
        c.SSTab1->setTabEnabled(tab, enabled);
}

// These six controls are shown and hidden together: Single needs section seven's body, and the
// split layouts keep only its header fields as the footer.
void showSectionSevenBody(SlideEditorControls& c, bool visible)
{
    for (QWidget* widget : {static_cast<QWidget*>(c.label(37)), static_cast<QWidget*>(c.label(41)),
                            static_cast<QWidget*>(c.label(45)), c.control(QStringLiteral("Text11")),
                            static_cast<QWidget*>(c.combo(29)), static_cast<QWidget*>(c.combo(30))})
        widget->setVisible(visible);
}

// This only shows the two boxes and leaves their ticks alone, so boxes unticked while the type was
// Single stay unticked after a switch to a split type.
void showFooterChecks(SlideEditorControls& c)
{
    c.Check2->setVisible(true);
    c.Check3->setVisible(true);
}
} // namespace

namespace SlideTypeLayout
{

void apply(SlideEditorControls& c, const QString& type)
{
    if (type == QLatin1String("Single")) {
        c.SSTab1->setTabText(6, QStringLiteral("Menu Section 7"));
        c.SSTab1->setTabText(0, QStringLiteral("Menu Section 1"));
        c.SSTab1->setTabText(1, QStringLiteral("Menu Section 2"));
        // Labels 49, 51 and 52 hold section seven's header here and the footer in the split
        // layouts; both kinds of branch rewrite them, so no stale caption remains after a switch.
        setLabels(c, {{49, "Section 7 Header Text"},
                      {51, "Section 7 Header Font Size"},
                      {52, "Section 7 Header Font Name"}});
        enableMiddleTabs(c, true);
        sectionLabelsForMenus(c);
        showSectionSevenBody(c, true);
        // A single-column slide has no footer: its options are switched off.
        c.Check2->setVisible(false);
        c.Check3->setVisible(false);
        // Unticking as well as hiding keeps ticks made under a split type from staying on a Single
        // slide, where they can no longer be seen.
        c.Check2->setChecked(false);
        c.Check3->setChecked(false);
    } else if (type == QLatin1String("Split Double")) {
        c.SSTab1->setTabText(6, QStringLiteral("Slide Footer"));
        c.SSTab1->setTabText(0, QStringLiteral("Menu Section 1"));
        c.SSTab1->setTabText(1, QStringLiteral("Menu Section 2"));
        enableMiddleTabs(c, true);
        sectionLabelsForMenus(c);
        footerLabels(c);
        showSectionSevenBody(c, false);
        showFooterChecks(c);
    } else if (type == QLatin1String("Split Double - Free Text")) {
        c.SSTab1->setTabText(0, QStringLiteral("Left Column"));
        c.SSTab1->setTabText(1, QStringLiteral("Right Column"));
        c.SSTab1->setTabText(6, QStringLiteral("Slide Footer"));
        // Only two columns remain, so the middle menu tabs are disabled and labels 11 to 26 are
        // renamed for the columns.
        enableMiddleTabs(c, false);
        setLabels(c, {{11, "Left Column Header Text"},
                      {13, "Left Column Header Font Size"},
                      {14, "Left Column Header Font Name"},
                      {22, "Right Column Header Text"},
                      {20, "Right Column Header Font Size"},
                      {19, "Right Column Header Font Name"},
                      {18, "Left Column Free Text"},
                      {16, "Left Column Font Size"},
                      {15, "Left Column Font Name"},
                      {26, "Right Column Text"},
                      {24, "Right Column Font Size"},
                      {23, "Right Column Font Name"}});
        footerLabels(c);
        showSectionSevenBody(c, false);
        showFooterChecks(c);
    }
}

} // namespace SlideTypeLayout
