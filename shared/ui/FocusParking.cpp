/*
 * Makes a 1×1 widget that the user never focuses and that reports itself as invisible to
 * accessibility tools. This works through a factory that is installed once and matches the widget
 * by class name.
 */
#include "FocusParking.h"

#include <QAccessibleWidget>

namespace
{
class UnseenByTools : public QAccessibleWidget
{
public:
    explicit UnseenByTools(QWidget* widget) : QAccessibleWidget(widget, QAccessible::NoRole) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
};

QAccessibleInterface* parkingInterface(const QString& className, QObject* object)
{
    // Any other object gets null, so the usual interfaces still apply to it.
    if (className == QLatin1String("FocusParking") && object && object->isWidgetType())
        return new UnseenByTools(static_cast<QWidget*>(object));
    return nullptr;
}
} // namespace

FocusParking::FocusParking(QWidget* parent) : QWidget(parent)
{
    // Installs the factory once per process, when the first widget is made, however many are made
    // later.
    static const bool toolsTold = [] {
        QAccessible::installFactory(parkingInterface);
        return true;
    }();
    Q_UNUSED(toolsTold);
    setFixedSize(1, 1);
    // Code puts the focus here; the keyboard and the mouse never do.
    setFocusPolicy(Qt::NoFocus);
}
