#include "property_models/change_authentication_action.h"

#include "zelkor_widgets/tool_button_without_menu_arrow.h"

#include <QMenu>

ChangeAuthenticationAction::ChangeAuthenticationAction(QMenu* menu, QObject* parent)
    : QWidgetAction(parent)
{
    setMenu(menu);
}

QWidget* ChangeAuthenticationAction::createWidget(QWidget* parent)
{
    auto* button = new ToolButtonWithoutMenuArrow(parent);
    button->setDefaultAction(this);
    button->setPopupMode(QToolButton::InstantPopup);
    // In a menu (the tool bar's overflow) the row reads as the logged-in user's name, the
    // action's text; the tool bar keeps the icon alone, with the name as its tool tip.
    if (qobject_cast<QMenu*>(parent))
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}
