#include "appengine/action_text_hook.h"

#include <QAction>

namespace ActionTextHook {

namespace {

Function& installedActionText()
{
    static Function function;
    return function;
}

} // namespace

void install(Function function)
{
    installedActionText() = std::move(function);
}

void apply(QAction* action, const QString& text, const QString& description)
{
    if (!action)
        return;
    action->setText(text);
    if (text.endsWith(QLatin1String("...")))
        action->setIconText(text);
    if (installedActionText())
        installedActionText()(action, text, description);
    else
        action->setToolTip(description);
}

} // namespace ActionTextHook
