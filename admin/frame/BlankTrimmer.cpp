#include "BlankTrimmer.h"

#include "Blanks.h"

#include <QEvent>
#include <QLineEdit>

void BlankTrimmer::watch(QLineEdit* edit)
{
    edit->installEventFilter(this);
}

bool BlankTrimmer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        auto* edit = static_cast<QLineEdit*>(watched);
        const QString clean = Blanks::trimmed(edit->text());
        // Only a real change is written back, so a box that is already clean keeps its cursor.
        if (clean != edit->text())
            edit->setText(clean);
    }
    return QObject::eventFilter(watched, event);
}
