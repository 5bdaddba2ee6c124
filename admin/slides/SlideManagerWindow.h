#pragma once

#include "InstallFolder.h"
#include "Prompts.h"
#include "RecordBrowser.h"
#include "SlideEditorControls.h"
#include "TemperatureService.h"

#include <QColor>
#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <memory>

class AdminSession;
class Clock;
class EditorRecordset;
class QComboBox;
class QModelIndex;
class QSortFilterProxyModel;
class QTableView;
class SlideListModel;
class SlidePreview;
class SlideRecord;

// The slide manager ("Form1"): a record editor over the slides in name order, which hosts the
// admin program's menu bar. One slide is shown at a time, beside the list of all slides and a
// preview drawn as the board draws it; "New Slide"/"Cancel" on Command1 is the editing mode.
// Leaving a slide with changes that are not saved asks first: save, discard or stay.
class SlideManagerWindow : public QMainWindow
{
    Q_OBJECT
public:
    // The session must outlive the window.
    SlideManagerWindow(AdminSession& session, Prompts& prompts, const Clock& clock,
                       std::function<void(int)> endProgram, QWidget* parent = nullptr);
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
    // The slide as the editor holds it now, saved or not, in its stored form.
    SlideRecord editorRecord() const;
    bool hasUnsavedChanges() const;
    // The size of the screen the board draws on, which the preview and the pictures take.
    QSize boardScreenSize() const;
    // The background picture commands of the menu bar.
    void mnuAddBackgroundPicture_Click();
    void mnuReloadImageCombo_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void layOut();
    void connectReactions();
    void watchFieldChanges();
    void addShortcuts();

    void fncGetZipCode();
    void fncLoadCombosFontNames();
    void fncSetupFontSizeCombos();
    void fncLoadMiscCombos();
    void fncLoadBackgrounds();
    void fncLoadBoardNames();
    void fncClearCombos();

    void cmdMoveNext_Click();
    void cmdMovePrevious_Click();
    void listRowChosen(const QModelIndex& row);
    void filterList(const QString& text);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    bool saveSlide();
    bool refuseGap();
    void Command6_Click();
    void enterNewSlideMode();
    void leaveNewSlideMode();
    void endNewSlideMode();
    void emptyEditor();
    void writeFields();
    bool inNewSlideMode() const;

    void showSlide(const SlideRecord& slide);
    void showNoSlide();
    // After the browser moved: the buttons, the slide type's layout, the list and the count.
    void afterMove();
    QList<QPair<QString, QVariant>> editorValues() const;
    void rememberShownValues();
    bool mayLeaveSlide();
    void discardChanges();
    void selectListRow();
    void showPosition();
    void drawPreview();

    void focusLeft(QWidget* control);
    void footerCheckLeft(QCheckBox* box);
    void footerFontLeft();
    void footerTextLeft();
    void slideSpeedLeft();
    void showColourSwatch();
    void message(const QString& text, const QString& title, Prompts::Icon icon);

    AdminSession& m_session;
    InstallFolder m_folder;
    Prompts& m_prompts;
    const Clock& m_clock;
    std::function<void(int)> m_endProgram;
    QWidget* m_central;
    SlideEditorControls m_c;
    std::unique_ptr<EditorRecordset> m_slides;
    RecordBrowser m_browser;
    SlideListModel* m_listModel;
    QSortFilterProxyModel* m_listFilter;
    // What the editor showed when the slide was shown or saved: anything else is unsaved.
    QList<QPair<QString, QVariant>> m_shownValues;
    // Changes in a burst are drawn once, shortly after the last.
    QTimer m_previewTimer;
    // The preview shows the temperature the board would: fetched in the background.
    TemperatureService m_temperature;
    bool m_selectingListRow = false;
    bool m_formLoaded = false;
    bool m_inFocusRule = false;
    QString m_currentZip;
    // The colour dialog opens on the last colour picked in it during this run.
    QColor m_lastPickedColour = Qt::black;
};
