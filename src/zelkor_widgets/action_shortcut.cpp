#include "zelkor_widgets/action_shortcut.h"

#include <QAction>

void setActionShortcut(QAction* action, const QKeySequence& extra, const QString& toolTip)
{
    if (!action)
        return;
    const QString tip = toolTip.isEmpty() ? action->toolTip() : toolTip;
    const QKeySequence shortcut = action->shortcut().isEmpty() ? extra : action->shortcut();
    if (shortcut.isEmpty()) {
        action->setToolTip(tip);
        return;
    }
    action->setToolTip(tip + QStringLiteral("   ") + shortcut.toString(QKeySequence::NativeText));
}
