#include "helpers/configure_tags/components/allow_manual_overrides_component.h"

#include "model/tag_set.h"

#include <QCoreApplication>

void AllowManualOverridesComponent::commit(bool on)
{
    pushFlag(&TagSet::canControlPanelEdit, &TagSet::setEditableByControlPanel, on,
             QCoreApplication::translate("AllowManualOverridesComponent",
                                         "Set manual override of active tag"));
}

void AllowManualOverridesComponent::retranslateQuestion()
{
    setLabelText(QCoreApplication::translate(
        "AllowManualOverridesComponent",
        "Allow manual override of the active tag from control panels?"));
}
