#pragma once

#include <QObject>

class Prompts;

// The Help menu's commands: the vendor's web pages and About. They change nothing.
class HelpCommands : public QObject
{
    Q_OBJECT
public:
    explicit HelpCommands(Prompts& prompts, QObject* parent = nullptr);

    // path is the page's path on the vendor's site, such as "/support.htm".
    void openVendorPage(const QString& path);
    void mnuAboutThis_Click();

private:
    Prompts& m_prompts;
};
