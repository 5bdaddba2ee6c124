#pragma once

#include "AdminSession.h"
#include "Clock.h"

#include <functional>
#include <memory>
#include <optional>

class AdminMenuBar;
class LoginWindow;
class Prompts;
class SlideManagerWindow;

// The admin program's top level: the start-up and its session, the log-in or the slide
// manager, and the menu bar wired to the commands of both editors and of the settings.
class AdminProgram
{
public:
    // endProgram ends the program with the exit code, once the event loop runs.
    AdminProgram(Prompts& prompts, const Clock& clock, std::function<void(int)> endProgram);
    ~AdminProgram();

    // Runs the start-up on the folder and shows the first window. Returns the exit code when
    // the program ends at once instead.
    std::optional<int> start(InstallFolder folder,
                             const AdminSession::Opener& opener = AdminSession::openDatabase);

    // Puts the menu bar on a loaded slide manager, each entry connected to the command that
    // serves it; the marks show the stored choices. The clock dates new announcements.
    static AdminMenuBar* addMenuBar(SlideManagerWindow& window, AdminSession& session,
                                    Prompts& prompts, std::function<void(int)> endProgram,
                                    const Clock& clock = Clock::wall());

private:
    void showLogIn();
    void showSlideManager(const char* passwordCaption);

    Prompts& m_prompts;
    const Clock& m_clock;
    std::function<void(int)> m_endProgram;
    std::unique_ptr<AdminSession> m_session;
    std::unique_ptr<SlideManagerWindow> m_slideManager;
    std::unique_ptr<LoginWindow> m_login;
};
