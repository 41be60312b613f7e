#include "appengine/walkthrough/add_event.h"

#include <QAction>
#include <QWidget>

AddEvent::AddEvent(TovikAppEngine& engine, QObject* parent) : ActionButtonStep(parent)
{
    QWidget* window = mainWindow(engine);
    watchAction(window ? window->findChild<QAction*>(QStringLiteral("newEventAction")) : nullptr);
}

AddEvent::~AddEvent() = default;

QString AddEvent::title() const
{
    return tr("Click Add.");
}
