#include "zelkor_tool_button.h"

#include <QAction>
#include <QActionEvent>
#include <QEvent>

ZelkorToolButton::ZelkorToolButton(QWidget* parent) : QToolButton(parent) {}

bool ZelkorToolButton::event(QEvent* event)
{
    if (event->type() == QEvent::Polish && defaultAction())
        followDefaultAction();
    return QToolButton::event(event);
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
