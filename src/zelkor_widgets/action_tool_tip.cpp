#include "action_tool_tip.h"

#include "zelkor_core/painting_helpers.h"

#include <QAction>

QString makeActionToolTip(const QString& title, const QKeySequence& shortcut,
                          const QString& description)
{
    QString tip = QStringLiteral("<table cellpadding = \"") +
                  QString::number(scaledPixels(4.0), 'g', 6) + QStringLiteral("\">");
    tip += QStringLiteral("<tr><td><b>") + title.toHtmlEscaped();
    if (!shortcut.isEmpty())
        tip += QStringLiteral(" (") + shortcut.toString(QKeySequence::NativeText) +
               QStringLiteral(")");
    tip += QStringLiteral("</b></td></tr>");
    // Each line of the description is a line of its own (what a disabled action waits for
    // follows the description on the next one).
    if (!description.isEmpty())
        tip += QStringLiteral("<tr><td>") +
               description.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br/>")) +
               QStringLiteral("</td></tr>");
    tip += QStringLiteral("</table>");
    return tip;
}

void setActionText(QAction* action, const QString& text, const QString& description)
{
    if (!action)
        return;
    action->setText(text);
    if (text.endsWith(QLatin1String("...")))
        action->setIconText(text);
    action->setToolTip(makeActionToolTip(text, action->shortcut(), description));
}
