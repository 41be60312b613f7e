#include "components/lx_engine/playback/post_to_application.h"

#include <QCoreApplication>
#include <QEvent>

void postToApplication(QEvent* event)
{
    if (QCoreApplication* application = QCoreApplication::instance())
        QCoreApplication::postEvent(application, event);
    else
        delete event;
}
