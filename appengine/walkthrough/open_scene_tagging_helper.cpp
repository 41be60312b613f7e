#include "appengine/walkthrough/open_scene_tagging_helper.h"

OpenSceneTaggingHelper::OpenSceneTaggingHelper(TovikAppEngine& engine, QObject* parent)
    : OpenHelperStep(engine, QStringLiteral("tagScenesButton"), "SceneTaggingHelper", parent)
{
}

OpenSceneTaggingHelper::~OpenSceneTaggingHelper() = default;

QString OpenSceneTaggingHelper::title() const
{
    return tr("Click Tag Scenes.");
}
