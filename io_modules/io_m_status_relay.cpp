#include "io_modules/io_m_status_relay.h"

IoMStatusRelay::IoMStatusRelay(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<IoMStatusChangedEvent::StatusMap>("IoMStatusChangedEvent::StatusMap");
}

bool IoMStatusRelay::relay(QEvent* event)
{
    if (!event || event->type() != IoMStatusChangedEvent::type())
        return false;
    emit instanceStatusChanged(static_cast<IoMStatusChangedEvent*>(event)->changes);
    return true;
}

bool IoMStatusRelay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == QCoreApplication::instance())
        return relay(event);
    return QObject::eventFilter(watched, event);
}
