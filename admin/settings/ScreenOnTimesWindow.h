#pragma once

#include <QDialog>

class AdminSession;
class Prompts;
class QLabel;
class QLineEdit;
class QPushButton;

// Edits the hours the board's screen is on (setting ScreenOnTimes): the text as stored, and
// below it what that text means in plain words, as it is typed. Text that cannot be read is
// refused with the reason, and nothing is saved.
class ScreenOnTimesWindow : public QDialog
{
    Q_OBJECT
public:
    ScreenOnTimesWindow(AdminSession& session, Prompts& prompts, QWidget* parent = nullptr);

    QLineEdit* hoursText() const { return m_text; }
    QLabel* summary() const { return m_summary; }
    QPushButton* saveButton() const { return m_save; }

private:
    void describe();
    void save();

    AdminSession& m_session;
    Prompts& m_prompts;
    QLineEdit* m_text;
    QLabel* m_summary;
    QPushButton* m_save;
};
