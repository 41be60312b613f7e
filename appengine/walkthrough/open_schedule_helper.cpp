#include "appengine/walkthrough/open_schedule_helper.h"

OpenScheduleHelper::OpenScheduleHelper(TovikAppEngine& engine, QObject* parent)
    : OpenHelperStep(engine, QStringLiteral("scheduleButton"), "ScheduleHelper", parent)
{
}

OpenScheduleHelper::~OpenScheduleHelper() = default;

QString OpenScheduleHelper::title() const
{
    return tr("Click Configure Schedule.");
}
