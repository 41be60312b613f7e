#include "appengine/walkthrough/action_button_step.h"

#include <QAction>
#include <QToolButton>

ActionButtonStep::ActionButtonStep(QObject* parent)
    : TargetedWalkthroughStep(0x0001, 0x0201, parent)
{
}

ActionButtonStep::~ActionButtonStep() = default;

void ActionButtonStep::watchAction(QAction* action)
{
    if (!action)
        return;
    const QList<QWidget*> widgets = action->associatedWidgets();
    for (QWidget* widget : widgets) {
        if (qobject_cast<QToolButton*>(widget)) {
            setTarget(widget);
            break;
        }
    }
    connect(action, &QAction::triggered, this, &WalkthroughStep::completed);
}
