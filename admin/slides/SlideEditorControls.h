#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>

class LimitedTextEdit;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class SlideSchedule;

// The controls of the slide editor, built into a parent widget and laid out. Each carries its
// object name (Text1, Combo36, SSTab1 ...); the ones the editor's code works with directly are
// members of the same name, and every one can be reached by name.
class SlideEditorControls
{
public:
    explicit SlideEditorControls(QWidget* parent);

    QWidget* control(const QString& name) const { return m_controls.value(name); }
    QComboBox* combo(int number) const;
    QLabel* label(int number) const;
    QLineEdit* lineEdit(const QString& name) const;
    LimitedTextEdit* textEdit(const QString& name) const;
    // A label's new caption, which also names the control it labels.
    void setCaption(int labelNumber, const QString& caption);

    // The text of a text box or combo box by name, bodies in their stored form (CR LF).
    QString text(const QString& name) const;
    void setText(const QString& name, const QString& text);

    // The showing window as the Show From, Show Until and Show On boxes hold it, the week as
    // seven 1/0 from Monday; and putting a window into the boxes.
    QString weekdaysText() const;
    SlideSchedule schedule() const;
    void showSchedule(const SlideSchedule& schedule);
    // The boards that show the slide as the Show On Boards box holds them, in the stored form:
    // names trimmed and joined by ", "; empty for every board.
    QString boardsText() const;
    // The board names the picker offers; with none it stays disabled.
    void offerBoards(const QStringList& names);
    // The properties and the header side by side when the width holds both, else stacked.
    void arrangeForWidth(int width);

    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text13;
    // Holds the focus when no control is to: after a save or a move.
    QWidget* Text27;
    LimitedTextEdit *Text10, *Text14;
    QComboBox *Combo31, *Combo32, *Combo33, *Combo34, *Combo35, *Combo36;
    QCheckBox *Check1, *Check2, *Check3;
    QDateEdit* DTPicker1;
    QLineEdit *txtShowFrom, *txtShowUntil;
    // Monday first.
    std::array<QCheckBox*, 7> chkShowOn;
    QLabel* lblShowTimes;
    QLineEdit* txtSlideBoards;
    // Picking a name here adds it to the Show On Boards box.
    QComboBox* cboBoardPicker;
    QTabWidget* SSTab1;
    QGroupBox *Frame1, *Frame2, *Frame3, *Frame4, *Frame5;
    QPushButton *Command1, *Command2, *Command3, *Command6;
    QPushButton *cmdMovePrevious, *cmdMoveNext;

private:
    template <typename Widget> Widget* add(const QString& name, Widget* widget);
    QLabel* addLabel(int number, const QString& caption);
    QLineEdit* addLineEdit(const QString& name, int maxLength, const QString& tip);
    QComboBox* addCombo(int number, const QString& tip);
    QWidget* buildProperties();
    QWidget* buildShowTimes();
    QLineEdit* addTimeBox(const QString& name, const QString& caption, const QString& tip);
    void describeShowTimes();
    void addBoardsRow(QGridLayout* grid, int row);
    void addBoard(const QString& name);
    QWidget* buildHeader();
    QWidget* buildSections();
    QWidget* buildSectionTab(int section);
    QWidget* buildButtons();

    QWidget* m_parent;
    QBoxLayout* m_top;
    QHash<QString, QWidget*> m_controls;
};
