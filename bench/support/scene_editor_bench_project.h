// The scene editor's engine members (and the timeline editors' cursor and element painter)
// registered before a bench engine is made, and a Timeline scene in the root space over a
// timeline of the bench's own, added inside the transaction that makes the project.
#pragma once

#include "widgets/scene/scene_editor_engine_services.h"
#include "widgets/scene/timeline/timeline_engine_services.h"

#include "editor/editor_engine_services.h"

#include "appengine/selection_engine_services.h"

#include "model/programming/scene.h"
#include "model/programming/timeline.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

class SceneEditorBenchServices
{
protected:
    SceneEditorBenchServices()
    {
        registerSelectionEngineServices();
        registerEditorEngineServices();
        registerSceneEditorEngineServices();
        registerTimelineEngineServices();
    }
};

inline void addRootTimelineScene(int dbId, Archive::ObjectId sceneId, Archive::ObjectId timelineId,
                                 Archive::ObjectPtr<Timeline> timeline)
{
    Archive::ObjectId id = timelineId;
    Archive::addObject(getArrayIdForType<Timeline>(), id, timeline, dbId);
    auto scene = Archive::ObjectPtr<Scene>::create();
    scene->setType(Scene::Timeline);
    scene->setLocation(SpaceLocation(0, QPointF(100, 100)));
    scene->setContent(timelineId);
    id = sceneId;
    Archive::addObject(getArrayIdForType<Scene>(), id, scene, dbId);
}
