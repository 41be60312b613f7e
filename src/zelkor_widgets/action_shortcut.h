// Tool tips that name the shortcut: "Open Project   Ctrl+O". Used for every action that shows
// in a menu or tool bar.
#pragma once

#include <QKeySequence>
#include <QString>

class QAction;

// Sets the action's tool tip to the given text (or, when empty, the action's own tool tip)
// followed by three spaces and the native text of its shortcut, or of the extra sequence when
// the action has none; without any shortcut only a given text becomes the tool tip.
void setActionShortcut(QAction* action, const QKeySequence& extra = QKeySequence(),
                       const QString& toolTip = QString());
