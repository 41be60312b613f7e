#include "helpers/configure_tags/components/schedule_default_tag_component.h"

#include "model/tag_set.h"

#include <QCoreApplication>

void ScheduleDefaultTagComponent::commit(bool on)
{
    pushFlag(
        &TagSet::isDefaultTagVisibleOnSchedule, &TagSet::setDefaultTagVisibleOnSchedule, on,
        QCoreApplication::translate("ScheduleDefaultTagComponent", "Set default tag schedulable"));
}

void ScheduleDefaultTagComponent::retranslateQuestion()
{
    setLabelText(QCoreApplication::translate("ScheduleDefaultTagComponent",
                                             "Allow default tag to be scheduled?"));
}
