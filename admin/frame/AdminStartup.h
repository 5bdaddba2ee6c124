#pragma once

#include "AdminSession.h"

#include <memory>

class InstallFolder;
class Prompts;

// The admin program's start-up routine up to its choice of first window.
namespace AdminStartup
{

struct Decision {
    enum class Next { ShowLogIn, ShowSlideManager, End };
    Next next;
    // The program's exit code when it ends instead of showing a window.
    int exitCode = 0;
    // The program's session, open, when a window follows.
    std::unique_ptr<AdminSession> session = nullptr;
};

// Captions of the password-protection menu entry: each offers the opposite of the current state.
inline constexpr const char* turnOnPasswordProtectCaption = "Turn On Password Protection Feature";
inline constexpr const char* turnOffPasswordProtectCaption = "Turn Off Password Protection Feature";

// Brevix.conf read into the folder (the one time the program reads it) and the install checks;
// on a server database without tables, the offer to create them; then the session, and the
// log-in switch read through it: "yes" asks for a log-in, "no" goes straight to the slide
// manager; any other value, or a failure, ends the program (with a message where one belongs).
Decision decide(InstallFolder& folder, Prompts& prompts,
                const AdminSession::Opener& opener = AdminSession::openDatabase);

} // namespace AdminStartup
