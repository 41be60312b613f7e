#include "touch/qml_schedule_edit_interface.h"

#include "touch/models/schedule_edit_interface.h"

namespace Touch {
namespace V1 {

QmlScheduleEditInterface::QmlScheduleEditInterface(ScheduleEditInterface* edits, QObject* parent)
    : QObject(parent), m_edits(edits)
{
}

void QmlScheduleEditInterface::startAddNewEvent()
{
    m_edits->startAddNewEvent();
}
void QmlScheduleEditInterface::startEditSeries()
{
    m_edits->startEditSeries();
}
void QmlScheduleEditInterface::startEditInstance()
{
    m_edits->startEditInstance();
}
void QmlScheduleEditInterface::cancel()
{
    m_edits->cancel();
}
void QmlScheduleEditInterface::commit()
{
    m_edits->commit();
}
void QmlScheduleEditInterface::deleteSeries()
{
    m_edits->deleteSeries();
}
void QmlScheduleEditInterface::deleteInstance()
{
    m_edits->deleteInstance();
}

} // namespace V1
} // namespace Touch
