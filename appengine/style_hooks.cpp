#include "appengine/style_hooks.h"

#include <QAction>

namespace {

struct InstalledStyleHooks
{
    StyleHooks::DisplayColourFunction displayColour;
    StyleHooks::StripedBrushFunction stripedBrush;
    StyleHooks::ActionTextFunction actionText;
};

InstalledStyleHooks& installedStyleHooks()
{
    static InstalledStyleHooks hooks;
    return hooks;
}

} // namespace

void StyleHooks::installDisplayColour(DisplayColourFunction function)
{
    installedStyleHooks().displayColour = std::move(function);
}

void StyleHooks::installStripedBrush(StripedBrushFunction function)
{
    installedStyleHooks().stripedBrush = std::move(function);
}

void StyleHooks::installActionText(ActionTextFunction function)
{
    installedStyleHooks().actionText = std::move(function);
}

QColor StyleHooks::displayColour(const QColor& colour)
{
    const auto& function = installedStyleHooks().displayColour;
    return function ? function(colour) : colour;
}

QBrush StyleHooks::makeStripedBrush(int stripeSize, const QColor& base, const QColor& stripe,
                                    qreal devicePixelRatio)
{
    const auto& function = installedStyleHooks().stripedBrush;
    return function ? function(stripeSize, base, stripe, devicePixelRatio) : QBrush();
}

void StyleHooks::setActionText(QAction* action, const QString& text, const QString& description)
{
    if (!action)
        return;
    const auto& function = installedStyleHooks().actionText;
    if (function) {
        function(action, text, description);
        return;
    }
    action->setText(text);
    if (text.endsWith(QLatin1String("...")))
        action->setIconText(text);
    action->setToolTip(description.isEmpty() ? text : description);
}
