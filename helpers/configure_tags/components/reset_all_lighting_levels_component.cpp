#include "helpers/configure_tags/components/reset_all_lighting_levels_component.h"

#include "model/tag_set.h"

#include <QCoreApplication>

void ResetAllLightingLevelsComponent::commit(bool on)
{
    if (objectId() < 0)
        return;
    const SceneRecallType recall = on ? SceneRecallResetAllLevels : SceneRecallKeepLevels;
    pushCommand(std::make_unique<SetPropertyCommand<TagSet, SceneRecallType, SceneRecallType>>(
        objectId(), recall, &TagSet::getRecallType,
        QCoreApplication::translate("ResetAllLightingLevelsComponent",
                                    "Set scene recall behaviour"),
        &TagSet::setRecallType, false));
}

void ResetAllLightingLevelsComponent::retranslateQuestion()
{
    setLabelText(
        QCoreApplication::translate("ResetAllLightingLevelsComponent",
                                    "Reset all lighting levels when the active tag changes?"));
}
