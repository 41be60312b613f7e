#include "widgets/set_project_modified_event.h"

#include <QCoreApplication>

SetProjectModifiedEvent::SetProjectModifiedEvent() : QEvent(type()) {}

QEvent::Type SetProjectModifiedEvent::type()
{
    static const auto registered = static_cast<QEvent::Type>(QEvent::registerEventType(-1));
    return registered;
}

void postSetProjectModified()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        QCoreApplication::postEvent(application, new SetProjectModifiedEvent());
}
