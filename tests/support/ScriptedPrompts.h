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
        QStringList captions;
    };

    Answer message(const QString& text, const QString& title, Icon icon,
                   Buttons buttons = Buttons::Ok, const QStringList& captions = {}) override
    {
        messages << Message{text, title, icon, buttons, captions};
        return answers.isEmpty() ? Answer::Ok : answers.dequeue();
    }

    std::optional<QColor> color(const QColor& initial) override
    {
        colorRequests << initial;
        return colors.isEmpty() ? std::nullopt : colors.dequeue();
    }

    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override
    {
        inputs << Message{prompt, title, Icon::None, Buttons::OkCancel, {}};
        Q_UNUSED(defaultText);
        return inputAnswers.isEmpty() ? std::nullopt : inputAnswers.dequeue();
    }

    QStringList openFiles(const QString& title, const QString& folder,
                          const QString& filter) override
    {
        fileRequests << QStringList{title, folder, filter};
        return fileChoices.isEmpty() ? QStringList() : fileChoices.dequeue();
    }

    QString saveFile(const QString& title, const QString& suggested, const QString& filter) override
    {
        fileRequests << QStringList{title, suggested, filter};
        return fileChoices.isEmpty() ? QString() : fileChoices.dequeue().value(0);
    }

    void openUrl(const QUrl& address) override { urls << address; }

    bool startDetached(const QString& program, const QStringList& arguments) override
    {
        started << QStringList{program} + arguments;
        return startSucceeds;
    }

    QList<Message> messages;
    QQueue<Answer> answers;
    QList<QColor> colorRequests;
    // Each entry answers one colour dialog; nothing left means the user cancels.
    QQueue<std::optional<QColor>> colors;
    // Input prompts asked (text and title) and their answers; nothing left means cancel.
    QList<Message> inputs;
    QQueue<std::optional<QString>> inputAnswers;
    QList<QStringList> fileRequests; // title, folder, filter
    // Each entry answers one file dialog; nothing left means the user cancels.
    QQueue<QStringList> fileChoices;
    QList<QUrl> urls;
    QList<QStringList> started; // program, then its arguments
    bool startSucceeds = true;
};
