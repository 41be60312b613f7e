// The rich-text tool tip of an action or of a widget that acts like one: a bold title (with the
// shortcut after it, when there is one) over the description. Title and description are plain
// texts: they are escaped, so a name such as "R&D" shows as typed; a line feed in the
// description starts a new line.
#pragma once

#include <QKeySequence>
#include <QString>

class QAction;

QString makeActionToolTip(const QString& title, const QKeySequence& shortcut,
                          const QString& description);

// Sets the action's text, its icon text when the text ends with "..." (tool buttons keep the
// ellipsis) and its tool tip from the text, the action's shortcut and the description.
void setActionText(QAction* action, const QString& text, const QString& description);
