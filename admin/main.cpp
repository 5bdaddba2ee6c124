#include "AdminMenuBar.h"
#include "AdminStartup.h"
#include "Clock.h"
#include "DatabaseCreation.h"
#include "InstallFolder.h"
#include "LoginWindow.h"
#include "SlideManagerWindow.h"
#include "WidgetPrompts.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>
#include <memory>

namespace
{
// Ends the program once the event loop runs, also when asked before it has started.
void endProgram(int code)
{
    QTimer::singleShot(0, [code] { QApplication::exit(code); });
}

// Loads and shows the slide manager with the password menu caption that matches the switch.
void showSlideManager(std::unique_ptr<SlideManagerWindow>& window, const InstallFolder& folder,
                      Prompts& prompts, const Clock& clock, const char* passwordCaption)
{
    window = std::make_unique<SlideManagerWindow>(folder, prompts, clock, endProgram);
    if (!window->load())
        return;
    auto* menus = new AdminMenuBar(*window, prompts, endProgram);
    menus->mnuTurnOnOffPasswordProtect->setText(QLatin1String(passwordCaption));
    window->show();
}
} // namespace

// For set-up scripts: no window, the outcome on the terminal and in the exit status.
int createDatabase(int argc, char* argv[])
{
    const QCoreApplication app(argc, argv);
    const auto outcome = DatabaseCreation::setUp(InstallFolder::ofRunningProgram());
    QTextStream(outcome.ready ? stdout : stderr) << outcome.message << Qt::endl;
    return outcome.ready ? 0 : 1;
}

int main(int argc, char* argv[])
{
    if (argc == 2 && qstrcmp(argv[1], "--create-database") == 0)
        return createDatabase(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Admin-Brevix"));
    WidgetPrompts prompts;
    Clock clock;
    // Carries Brevix.conf, once decide has read it, to every window that opens the database.
    InstallFolder folder = InstallFolder::ofRunningProgram();
    const AdminStartup::Decision decision = AdminStartup::decide(folder, prompts);
    std::unique_ptr<SlideManagerWindow> slideManager;
    std::unique_ptr<LoginWindow> login;
    switch (decision.next) {
    case AdminStartup::Decision::Next::End:
        return decision.exitCode;
    case AdminStartup::Decision::Next::ShowSlideManager:
        showSlideManager(slideManager, folder, prompts, clock,
                         AdminStartup::turnOnPasswordProtectCaption);
        break;
    case AdminStartup::Decision::Next::ShowLogIn:
        login = std::make_unique<LoginWindow>(
            folder, prompts,
            [&] {
                showSlideManager(slideManager, folder, prompts, clock,
                                 AdminStartup::turnOffPasswordProtectCaption);
            },
            endProgram);
        login->show();
        break;
    }
    return QApplication::exec();
}
