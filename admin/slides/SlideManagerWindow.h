#pragma once

#include "BackgroundPictureCommands.h"
#include "EditorFocusRules.h"
#include "FontColourBox.h"
#include "InstallFolder.h"
#include "ItemReferenceCheck.h"
#include "Prompts.h"
#include "RecordBrowser.h"
#include "SlideEditorControls.h"
#include "SlideEditorFields.h"
#include "UnsavedChangesGuard.h"

#include <QColor>
#include <QMainWindow>
#include <functional>
#include <memory>

class AdminSession;
class Clock;
class EditorRecordset;
class ItemNameCompleter;
class QComboBox;
class QTableView;
class SlideListPane;
class SlidePreview;
class SlidePreviewDriver;
class SlideRecord;

// The slide manager ("Form1"): a record editor over the slides in name order, which hosts the
// admin program's menu bar. One slide is shown at a time, beside the list of all slides and a
// preview drawn as the board draws it; "New Slide"/"Cancel" on Command1 is the editing mode.
// Leaving a slide with changes that are not saved asks first: save, discard or stay. The list,
// the preview, the picture commands and that question live in classes of their own; the window
// ties them to the editor's controls.
class SlideManagerWindow : public QMainWindow
{
    Q_OBJECT
public:
    // The session must outlive the window.
    SlideManagerWindow(AdminSession& session, Prompts& prompts, const Clock& clock,
                       QWidget* parent = nullptr);
    ~SlideManagerWindow() override;

    // The start-up: slide list, choice lists, the first slide. Slides that cannot be read are
    // logged and leave the editor empty.
    void load();

    SlideEditorControls& controls() { return m_c; }
    bool formLoaded() const { return m_formLoaded; }

    // The list of slides beside the editor, its filter, "Slide N of M" and the preview.
    QTableView* lstSlides;
    QLineEdit* txtFilter;
    QLabel* lblSlidePosition;
    SlidePreview* picPreview;

    void fillfields();
    void Combo36_Click();
    bool hasUnsavedChanges() const;
    // The size of the screen the board draws on, which the preview and the pictures take.
    QSize boardScreenSize() const;
    // The background picture commands of the menu bar.
    void mnuAddBackgroundPicture_Click();
    void mnuReloadImageCombo_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void layOut();
    void connectReactions();

    void fncLoadBoardNames();
    // The menu's items again, for the names offered, the preview and the check before a save:
    // they may have changed in another window or program meanwhile.
    void readMenu();

    void step(void (RecordBrowser::*move)());
    void listRowChosen(int position);
    void Command1_Click();
    void Command2_Click();
    bool saveSlide();
    bool refuseGap();
    void Command6_Click();
    void enterNewSlideMode();
    void leaveNewSlideMode();
    void endNewSlideMode();
    void setBrowsing(bool browsing);
    void writeFields();
    bool inNewSlideMode() const;

    // After the browser moved: the buttons, the slide type's layout, the list and the count.
    void afterMove();
    SlideRecord previewRecord() const;
    bool mayLeaveSlide();
    void discardChanges();
    void askBeforeClosing();
    void selectListRow();
    void showPosition();

    void message(const QString& text, const QString& title, Prompts::Icon icon);

    AdminSession& m_session;
    InstallFolder m_folder;
    Prompts& m_prompts;
    const Clock& m_clock;
    QWidget* m_central;
    SlideEditorControls m_c;
    SlideEditorFields m_fields;
    EditorFocusRules m_focusRules;
    std::unique_ptr<EditorRecordset> m_slides;
    RecordBrowser m_browser;
    SlideListPane* m_list;
    SlidePreviewDriver* m_preview;
    FontColourBox m_colour;
    BackgroundPictureCommands m_pictures;
    UnsavedChangesGuard m_guard;
    ItemNameCompleter* m_itemNames;
    ItemReferenceCheck m_references;
    bool m_formLoaded = false;
    // A close request waits for the answer to the unsaved-changes question, and the answer
    // lets the window close.
    bool m_closeQuestionDue = false;
    bool m_closeAgreed = false;
};
