/*
 * Declares the Prompts implementation that answers through real dialogs and the desktop, holding
 * only the widget it was given.
 */
#pragma once

#include "Prompts.h"

class QWidget;

// The real dialogs: QMessageBox with the named icon and buttons.
class WidgetPrompts : public Prompts
{
public:
    // The parent defaults to null, so an instance can be made with no window; it is stored as
    // given and never deleted here.
    explicit WidgetPrompts(QWidget* parent = nullptr) : m_parent(parent) {}
    Answer message(const QString& text, const QString& title, Icon icon,
                   Buttons buttons = Buttons::Ok, const QStringList& captions = {}) override;
    std::optional<QColor> color(const QColor& initial) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override;
    QStringList openFiles(const QString& title, const QString& folder,
                          const QString& filter) override;
    QString saveFile(const QString& title, const QString& suggested,
                     const QString& filter) override;
    void openUrl(const QUrl& address) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;

private:
    QWidget* m_parent;
};
