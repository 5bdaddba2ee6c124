/*
 * Declares a Prompts implementation that gives each dialog a fixed reply, so code that asks the
 * user can run in the benchmarks with no window and nobody present.
 */
#pragma once

#include "Prompts.h"

// The benches ask nobody anything: every message is answered Ok, every other question
// cancelled.
class SilentPrompts : public Prompts
{
public:
    // Ok is returned whatever buttons are offered, so a save, discard or cancel question is
    // answered with neither Yes nor No.
    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons,
                   const QStringList& captions) override;
    std::optional<QColor> color(const QColor& initial) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& initial) override;
    QStringList openFiles(const QString& title, const QString& folder,
                          const QString& filter) override;
    QString saveFile(const QString& title, const QString& suggested,
                     const QString& filter) override;
    void openUrl(const QUrl& address) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;
};
