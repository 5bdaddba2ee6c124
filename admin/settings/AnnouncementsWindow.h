#pragma once

#include "Announcements.h"

#include <QDialog>
#include <functional>

class AdminSession;
class Clock;
class Prompts;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

// "Announcements": every announcement with its state (on now, to come, ended), a new one from
// the fields below the list, and the chosen one ended now or deleted.
class AnnouncementsWindow : public QDialog
{
    Q_OBJECT
public:
    // The session must outlive the window; colours are chosen through prompts.
    AnnouncementsWindow(AdminSession& session, Prompts& prompts, const Clock& clock,
                        QWidget* parent = nullptr);

    // Reads the announcements again.
    void refresh();
    // The one chosen in the list; nothing when none is.
    std::optional<Announcement> chosen() const;

    QTableWidget* tblAnnouncements;
    QLineEdit* txtHeader;
    QPlainTextEdit* txtText;
    QLineEdit* txtBoards;
    QSpinBox* spnMinutes;
    QPushButton* cmdFontColor;
    QPushButton* cmdBackColor;
    QComboBox* cboPicture;
    QPushButton* cmdAnnounce;
    QPushButton* cmdEndNow;
    QPushButton* cmdDelete;
    QLabel* lblStatus;

private:
    QWidget* buildFields();
    QWidget* buildListButtons();
    void fillPictures();
    void chooseColour(QPushButton* button, QColor& colour);
    void announce();
    void endChosen();
    void deleteChosen();
    // Runs a change, then reads the list again; a failure shows in the status line.
    bool change(const QString& doing, const std::function<void()>& write);
    void showRows();

    AdminSession& m_session;
    Prompts& m_prompts;
    const Clock& m_clock;
    QList<Announcement> m_rows;
    QColor m_fontColor = Qt::white;
    QColor m_backColor = Qt::black;
};
