#include "zelkor_tool_button.h"

#include <QAction>
#include <QActionEvent>
#include <QEvent>

ZelkorToolButton::ZelkorToolButton(QWidget* parent) : QToolButton(parent) {}

bool ZelkorToolButton::event(QEvent* event)
{
    if (event->type() == QEvent::Polish && defaultAction())
        followDefaultAction();
    const bool handled = QToolButton::event(event);
    // A button polished by its own show cannot hide while that show runs (the hide is ignored
    // until the show completes), so a show that ends with the default action hidden is undone.
    if (event->type() == QEvent::ShowToParent && defaultAction() && !defaultAction()->isVisible())
        hide();
    return handled;
}

void ZelkorToolButton::actionEvent(QActionEvent* event)
{
    QToolButton::actionEvent(event);
    if (event->action() && event->action() == defaultAction())
        followDefaultAction();
}

void ZelkorToolButton::followDefaultAction()
{
    setVisible(defaultAction()->isVisible());
}
