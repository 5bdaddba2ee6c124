/*
 * Turns the two settings texts SlideTransition and TransitionMs into a transition kind and a
 * length, falling back to the defaults and joining every problem found into one message. read only
 * fetches the two texts; fromTexts does all the checking.
 */
#include "SlideTransition.h"

#include "Settings.h"

#include <QStringList>
#include <algorithm>

SlideTransition SlideTransition::fromTexts(const QString& kind, const QString& ms, QString* problem)
{
    SlideTransition transition;
    QStringList problems;
    const QString word = kind.trimmed();
    // The word is compared ignoring case; an empty word or "Cut" keeps the default cut without a
    // problem, and any other word is reported.
    if (word.compare(QLatin1String("Fade"), Qt::CaseInsensitive) == 0)
        transition.kind = Kind::Fade;
    else if (!word.isEmpty() && word.compare(QLatin1String("Cut"), Qt::CaseInsensitive) != 0)
        problems << QStringLiteral("SlideTransition \"%1\" is neither Cut nor Fade: slides cut")
                        .arg(word);
    bool isNumber = false;
    const int length = ms.trimmed().toInt(&isNumber);
    if (!ms.trimmed().isEmpty() && !isNumber) {
        problems << QStringLiteral("TransitionMs \"%1\" is no number: %2 ms")
                        .arg(ms.trimmed())
                        .arg(defaultMs);
    } else if (isNumber) {
        // Example: "50" becomes 200 and "5000" becomes 2000, each reported; an empty text leaves
        // 500 and reports nothing.
        transition.ms = std::clamp(length, shortestMs, longestMs);
        if (transition.ms != length)
            problems << QStringLiteral("TransitionMs %1 is outside %2 to %3: %4 ms")
                            .arg(length)
                            .arg(shortestMs)
                            .arg(longestMs)
                            .arg(transition.ms);
    }
    // When nothing was wrong the joined list is empty, so callers can test problem with isEmpty.
    if (problem)
        *problem = problems.join(QStringLiteral("; "));
    return transition;
}

SlideTransition SlideTransition::read(const Settings& settings, QString* problem)
{
    return fromTexts(settings.readOrEmpty(QStringLiteral("SlideTransition")),
                     settings.readOrEmpty(QStringLiteral("TransitionMs")), problem);
}
