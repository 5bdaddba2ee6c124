#pragma once

#include <QObject>

class AdminSession;
class Prompts;

// The Properties menu's choice of how far the board's screen is turned. The marks are the
// menu's; this says which one to show, and the preview follows it.
class RotationChoice : public QObject
{
    Q_OBJECT
public:
    RotationChoice(AdminSession& session, Prompts& prompts, QObject* parent = nullptr);

    // Shows the stored rotation; a stored value that is none of the four shows 0, as the board
    // draws it.
    void showStored();
    void choose(int degrees);

signals:
    void rotationShown(int degrees);

private:
    AdminSession& m_session;
    Prompts& m_prompts;
    int m_shown = 0;
};
