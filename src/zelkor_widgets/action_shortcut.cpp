#include "zelkor_widgets/action_shortcut.h"

#include <QAction>

void setActionShortcut(QAction* action, const QKeySequence& extra, const QString& toolTip)
{
    if (!action)
        return;
    const QKeySequence shortcut = action->shortcut().isEmpty() ? extra : action->shortcut();
    if (shortcut.isEmpty()) {
        // Without a shortcut an empty text leaves the tool tip alone, so a tool tip that
        // follows the action's text keeps following it.
        if (!toolTip.isEmpty())
            action->setToolTip(toolTip);
        return;
    }
    const QString tip = toolTip.isEmpty() ? action->toolTip() : toolTip;
    action->setToolTip(tip + QStringLiteral("   ") + shortcut.toString(QKeySequence::NativeText));
}
