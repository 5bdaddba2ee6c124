#pragma once

#include "Prompts.h"

class QWidget;

// The real dialogs: QMessageBox with the named icon and buttons.
class WidgetPrompts : public Prompts
{
public:
    explicit WidgetPrompts(QWidget* parent = nullptr) : m_parent(parent) {}
    Answer message(const QString& text, const QString& title, Icon icon,
                   Buttons buttons = Buttons::Ok) override;

private:
    QWidget* m_parent;
};
