#pragma once

#include "Prompts.h"

#include <QList>
#include <QQueue>

// Records every question the program asks and answers from a script (Ok when it runs out).
class ScriptedPrompts : public Prompts
{
public:
    struct Message {
        QString text;
        QString title;
        Icon icon;
        Buttons buttons;
    };

    Answer message(const QString& text, const QString& title, Icon icon,
                   Buttons buttons = Buttons::Ok) override
    {
        messages << Message{text, title, icon, buttons};
        return answers.isEmpty() ? Answer::Ok : answers.dequeue();
    }

    QList<Message> messages;
    QQueue<Answer> answers;
};
