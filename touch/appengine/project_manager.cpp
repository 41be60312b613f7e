#include "touch/appengine/project_manager.h"

#include "touch/appengine/image_cache.h"
#include "touch/appengine/project_loader.h"
#include "touch/base/active_tag_lookup.h"
#include "touch/base/object_property_lookup.h"
#include "touch/base/parent_tag_set_lookup.h"
#include "touch/models/active_skin.h"
#include "touch/models/date_time_format.h"
#include "touch/models/event_display_data_cache.h"
#include "touch/models/group_object_model.h"
#include "touch/models/project_model.h"
#include "touch/models/scene_object_model.h"
#include "touch/models/space_object_model.h"
#include "touch/models/system_time_monitor.h"
#include "touch/models/tag_object_model.h"
#include "touch/models/tag_set_object_model.h"
#include "touch/models/theme_manager.h"

#include "zelkor_core/assertions.h"

namespace Touch {

ProjectManager::ProjectManager(const ThemeLibrary* themes)
{
    // Built in this order, none with a Qt parent: each member is handed what it depends on.
    m_dateTimeFormat = new DateTimeFormat();
    m_systemTimeMonitor = new SystemTimeMonitor();
    m_themeManager = new ThemeManager(themes);
    m_parentTagSetLookup = std::make_shared<ParentTagSetLookup>();
    m_activeTagLookup = std::make_shared<ActiveTagLookup>(m_parentTagSetLookup);
    m_tagSetModel = std::make_shared<TagSetObjectModel>(m_activeTagLookup);
    m_tagModel = std::make_shared<TagObjectModel>(m_parentTagSetLookup, m_activeTagLookup);
    m_activeSkin = new ActiveSkin(m_tagModel, m_activeTagLookup.get());
    m_projectModel = new ProjectModel();
    m_imageCache = std::make_shared<ImageCache>();
    m_spaceModel = std::make_shared<SpaceObjectModel>();
    m_sceneModel = std::make_shared<SceneObjectModel>();
    m_groupModel = std::make_shared<GroupObjectModel>();
    m_objectPropertyLookup = std::make_shared<ObjectPropertyLookup>(m_sceneModel, m_spaceModel,
                                                                    m_tagModel, m_tagSetModel);
    m_eventDisplayData = std::make_unique<EventDisplayDataCache>(m_objectPropertyLookup);
}

ProjectManager::~ProjectManager()
{
    delete m_activeSkin;
    delete m_projectModel;
    delete m_themeManager;
    delete m_systemTimeMonitor;
    delete m_dateTimeFormat;
}

void ProjectManager::load(std::unique_ptr<ProjectData> data)
{
    ZELKOR_ASSERT(data);
    const ProjectLoader loader(std::move(data));
    loader.loadDateTimeFormat(*m_dateTimeFormat);
    loader.loadTheme(*m_themeManager);
    loader.buildTagModels(*m_tagSetModel, *m_tagModel, *m_activeTagLookup, *m_parentTagSetLookup);
    loader.buildSpaceSceneGroupModels(*m_spaceModel, *m_sceneModel, *m_groupModel);
    loader.loadProjectModel(*m_projectModel);
    loader.loadImages(*m_imageCache);
    loader.loadEventDisplayData(*m_eventDisplayData);
    loader.loadActiveSkin(*m_activeSkin);
}

void ProjectManager::clear()
{
    m_themeManager->unloadTheme();
    m_tagSetModel->clear();
    m_tagModel->clear();
    m_activeTagLookup->clear();
    m_parentTagSetLookup->clear();
    m_eventDisplayData->clear();
    m_projectModel->clear();
    m_imageCache->clear();
    m_sceneModel->clear();
    m_spaceModel->clear();
    m_groupModel->clear();
    m_activeSkin->clear();
}

void ProjectManager::refreshState()
{
    m_activeTagLookup->invalidate();
    m_sceneModel->resetSceneStates();
    m_spaceModel->resetRemoteValues();
    m_groupModel->resetRemoteValues();
}

void ProjectManager::reloadTags(const std::vector<TagSetEntry>& tagSets,
                                const IdBits& visibleTagSets)
{
    m_tagSetModel->clear();
    m_tagModel->clear();
    m_activeTagLookup->clear();
    m_parentTagSetLookup->clear();
    ProjectLoader::buildTagModels(tagSets, visibleTagSets, *m_tagSetModel, *m_tagModel,
                                  *m_activeTagLookup, *m_parentTagSetLookup);
}

} // namespace Touch
