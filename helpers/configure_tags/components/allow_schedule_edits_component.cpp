#include "helpers/configure_tags/components/allow_schedule_edits_component.h"

#include "model/tag_set.h"

#include <QCoreApplication>

void AllowScheduleEditsComponent::commit(bool on)
{
    pushFlag(
        &TagSet::canCalendarEdit, &TagSet::setEditableByCalendar, on,
        QCoreApplication::translate("AllowScheduleEditsComponent", "Set tag changes schedulable"));
}

void AllowScheduleEditsComponent::retranslateQuestion()
{
    setLabelText(QCoreApplication::translate("AllowScheduleEditsComponent",
                                             "Allow tag changes to be scheduled?"));
}
