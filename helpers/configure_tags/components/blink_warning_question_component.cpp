#include "helpers/configure_tags/components/blink_warning_question_component.h"

#include "model/occupancy_tag_set.h"

#include <QCoreApplication>

void BlinkWarningQuestionComponent::commit(bool on)
{
    pushFlag(&OccupancyTagSet::isBlinkWarningOn, &OccupancyTagSet::setBlinkWarningOn, on,
             QCoreApplication::translate("BlinkWarningQuestionComponent",
                                         "Set occupancy blink warning"));
}

void BlinkWarningQuestionComponent::retranslateQuestion()
{
    setLabelText(QCoreApplication::translate("BlinkWarningQuestionComponent",
                                             "Blink warning before going unoccupied?"));
}
