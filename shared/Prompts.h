#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// Every modal question or notice goes through this, so that tests can answer it.
class Prompts
{
public:
    enum class Icon { None, Information, Critical, Question, Exclamation };
    // SaveDiscardCancel answers Yes for save, No for discard, Cancel for stay.
    enum class Buttons { Ok, OkCancel, YesNo, SaveDiscardCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Prompts() = default;
    // captions: the buttons' own captions in the order of their standard ones (for OkCancel,
    // "Save Anyway" for Ok and "Cancel" for Cancel); empty keeps the standard captions.
    virtual Answer message(const QString& text, const QString& title, Icon icon,
                           Buttons buttons = Buttons::Ok, const QStringList& captions = {}) = 0;
    // The colour dialog, opened on initial; nothing when the user cancels.
    virtual std::optional<QColor> color(const QColor& initial) = 0;
    // A one-line input prompt; nothing when the user cancels.
    virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                         const QString& defaultText) = 0;
    // A file-open dialog for one or more files, opened on a folder; nothing when cancelled.
    virtual QStringList openFiles(const QString& title, const QString& folder,
                                  const QString& filter) = 0;
    // A file-save dialog suggesting a file; empty when cancelled.
    virtual QString saveFile(const QString& title, const QString& suggested,
                             const QString& filter) = 0;
    // Opens an address with the desktop's default handler.
    virtual void openUrl(const QUrl& address) = 0;
    // Starts a program detached; false when it could not be started.
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
};
