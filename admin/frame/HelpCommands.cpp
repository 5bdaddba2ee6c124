/*
 * Opens the vendor's web pages and shows the About message through the prompts.
 */
#include "HelpCommands.h"

#include "Prompts.h"
#include "Vendor.h"

#include <QUrl>

HelpCommands::HelpCommands(Prompts& prompts, QObject* parent) : QObject(parent), m_prompts(prompts)
{
}

void HelpCommands::openVendorPage(const QString& path)
{
    // The page address is the vendor's web address with the path appended to it, such as the
    // address followed by "/support.htm".
    m_prompts.openUrl(QUrl(QLatin1String(Vendor::webAddress) + path));
}

void HelpCommands::mnuAboutThis_Click()
{
    // The version text comes from Vendor::version.
    m_prompts.message(QStringLiteral("Brevix version %1").arg(QLatin1String(Vendor::version)),
                      QStringLiteral("About"), Prompts::Icon::Information);
}
