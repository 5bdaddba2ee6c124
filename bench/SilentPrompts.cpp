/*
 * Answers every prompt without showing anything: messages return Ok, colour and text input return
 * no value, file choices come back empty, links are not opened and starting a program reports
 * failure.
 */
#include "SilentPrompts.h"

Prompts::Answer SilentPrompts::message(const QString&, const QString&, Icon, Buttons,
                                       const QStringList&)
{
    return Answer::Ok;
}

std::optional<QColor> SilentPrompts::color(const QColor&)
{
    return std::nullopt;
}

std::optional<QString> SilentPrompts::input(const QString&, const QString&, const QString&)
{
    return std::nullopt;
}

QStringList SilentPrompts::openFiles(const QString&, const QString&, const QString&)
{
    return {};
}

QString SilentPrompts::saveFile(const QString&, const QString&, const QString&)
{
    return {};
}

void SilentPrompts::openUrl(const QUrl&) {}

bool SilentPrompts::startDetached(const QString&, const QStringList&)
{
    return false;
}
