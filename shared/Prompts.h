#pragma once

#include <QString>

// Every modal question or notice goes through this, so that tests can answer it.
class Prompts
{
public:
    enum class Icon { None, Information, Critical, Question, Exclamation };
    enum class Buttons { Ok, OkCancel, YesNo };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Prompts() = default;
    virtual Answer message(const QString& text, const QString& title, Icon icon,
                           Buttons buttons = Buttons::Ok) = 0;
};
