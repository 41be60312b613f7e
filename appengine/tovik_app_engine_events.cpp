#include "appengine/tovik_app_engine.h"

#include <QEvent>

bool TovikAppEngine::event(QEvent* event)
{
    return QObject::event(event);
}
