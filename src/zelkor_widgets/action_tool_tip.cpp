#include "action_tool_tip.h"

#include "zelkor_core/painting_helpers.h"

QString makeActionToolTip(const QString& title, const QKeySequence& shortcut,
                          const QString& description)
{
    QString tip = QStringLiteral("<table cellpadding = \"") +
                  QString::number(scaledPixels(4.0), 'g', 6) + QStringLiteral("\">");
    tip += QStringLiteral("<tr><td><b>") + title;
    if (!shortcut.isEmpty())
        tip += QStringLiteral(" (") + shortcut.toString(QKeySequence::NativeText) +
               QStringLiteral(")");
    tip += QStringLiteral("</b></td></tr>");
    if (!description.isEmpty())
        tip += QStringLiteral("<tr><td>") + description + QStringLiteral("</td></tr>");
    tip += QStringLiteral("</table>");
    return tip;
}
