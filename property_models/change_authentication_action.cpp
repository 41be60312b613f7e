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
    return button;
}
