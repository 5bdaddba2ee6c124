#pragma once

#include <QString>

class AdminSession;
class Prompts;

// "Import Items..." and "Export Items..." of the Menu Items window. The file is asked for
// through Prompts; an import shows what it will do (added, changed, unchanged, or the refused
// rows with their lines) and is applied, all of it in one transaction, only when agreed to.
class ItemsFileCommands
{
public:
    ItemsFileCommands(AdminSession& session, Prompts& prompts);

    // True when items were written, so the window reads them again.
    bool importItems();
    void exportItems();

private:
    void failed(const char* routine, const QString& title, const QString& text);

    AdminSession& m_session;
    Prompts& m_prompts;
};
