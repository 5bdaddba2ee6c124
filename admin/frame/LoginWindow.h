#pragma once

#include "BlankTrimmer.h"

#include <QWidget>
#include <functional>

class AdminSession;
class DbError;
class Prompts;
class QLabel;
class QLineEdit;
class QPushButton;

// The log-in window ("Form3"): a user name and a password checked against table Users. Failed
// attempts may be repeated without limit; only a successful one leads on to the slide manager.
class LoginWindow : public QWidget
{
    Q_OBJECT
public:
    // onLoggedIn runs after a successful attempt, before this window closes, so the window it
    // shows keeps the program running. endProgram ends the program after a database failure.
    // The session must outlive the window.
    LoginWindow(AdminSession& session, Prompts& prompts, std::function<void()> onLoggedIn,
                std::function<void(int exitCode)> endProgram, QWidget* parent = nullptr);

private:
    void createControls();
    void layOutControls();
    void connectControls();

    void attemptLogIn();
    bool accountFound() const;
    void logInSucceeded();
    void refuseLogIn();
    void handleAttemptError(const DbError& error);
    void endAfterMessage(const QString& text, const QString& title);

    AdminSession& m_session;
    Prompts& m_prompts;
    std::function<void()> m_onLoggedIn;
    std::function<void(int)> m_endProgram;
    BlankTrimmer m_trimmer;

    QLabel* Label1;
    QLineEdit* Text1;
    QLabel* Label2;
    QLineEdit* Text2;
    QLabel* Label3;
    QPushButton* Command1;
};
