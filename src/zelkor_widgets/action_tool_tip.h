// The rich-text tool tip of an action or of a widget that acts like one: a bold title (with the
// shortcut after it, when there is one) over the description.
#pragma once

#include <QKeySequence>
#include <QString>

QString makeActionToolTip(const QString& title, const QKeySequence& shortcut,
                          const QString& description);
