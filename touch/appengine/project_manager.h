// Everything the touch interface knows about the loaded project: the touch object models, the
// project model, the theme manager, active tags and skin, the project's images and the date and
// time formats. Created once with the touch engine, filled on every load, emptied on unload.
#pragma once

#include "touch/base/project_data.h"

#include <QByteArray>

#include <memory>

namespace Touch {

class ActiveSkin;
class ActiveTagLookup;
class DateTimeFormat;
class EventDisplayDataCache;
class GroupObjectModel;
class ImageCache;
class ObjectPropertyLookup;
class ParentTagSetLookup;
class ProjectModel;
class SceneObjectModel;
class SpaceObjectModel;
class SystemTimeMonitor;
class TagObjectModel;
class TagSetObjectModel;
class ThemeLibrary;
class ThemeManager;

class ProjectManager
{
public:
    explicit ProjectManager(const ThemeLibrary* themes);
    ~ProjectManager();

    ProjectManager(const ProjectManager&) = delete;
    ProjectManager& operator=(const ProjectManager&) = delete;

    // The data is required; it is destroyed once loaded.
    void load(std::unique_ptr<ProjectData> data);
    void clear();
    void refreshState();
    void reloadTags(const std::vector<TagSetEntry>& tagSets, const IdBits& visibleTagSets);

    ActiveSkin* activeSkin() const { return m_activeSkin; }
    DateTimeFormat* dateTimeFormat() const { return m_dateTimeFormat; }
    SystemTimeMonitor* systemTimeMonitor() const { return m_systemTimeMonitor; }
    ThemeManager* themeManager() const { return m_themeManager; }
    ProjectModel* projectModel() const { return m_projectModel; }
    const std::shared_ptr<ImageCache>& imageCache() const { return m_imageCache; }
    const std::shared_ptr<SceneObjectModel>& sceneModel() const { return m_sceneModel; }
    const std::shared_ptr<SpaceObjectModel>& spaceModel() const { return m_spaceModel; }
    const std::shared_ptr<TagObjectModel>& tagModel() const { return m_tagModel; }
    const std::shared_ptr<TagSetObjectModel>& tagSetModel() const { return m_tagSetModel; }
    const std::shared_ptr<GroupObjectModel>& groupModel() const { return m_groupModel; }
    const std::shared_ptr<ActiveTagLookup>& activeTagLookup() const { return m_activeTagLookup; }
    const std::shared_ptr<ParentTagSetLookup>& parentTagSetLookup() const
    {
        return m_parentTagSetLookup;
    }
    EventDisplayDataCache* eventDisplayDataCache() const { return m_eventDisplayData.get(); }
    const std::shared_ptr<ObjectPropertyLookup>& objectPropertyLookup() const
    {
        return m_objectPropertyLookup;
    }

    const QByteArray& rawProjectData() const { return m_rawProjectData; }
    void setRawProjectData(const QByteArray& bytes) { m_rawProjectData = bytes; }

private:
    ActiveSkin* m_activeSkin = nullptr;
    DateTimeFormat* m_dateTimeFormat = nullptr;
    SystemTimeMonitor* m_systemTimeMonitor = nullptr;
    ThemeManager* m_themeManager = nullptr;
    ProjectModel* m_projectModel = nullptr;
    std::shared_ptr<ImageCache> m_imageCache;
    std::shared_ptr<SceneObjectModel> m_sceneModel;
    std::shared_ptr<SpaceObjectModel> m_spaceModel;
    std::shared_ptr<TagObjectModel> m_tagModel;
    std::shared_ptr<TagSetObjectModel> m_tagSetModel;
    std::shared_ptr<GroupObjectModel> m_groupModel;
    std::shared_ptr<ActiveTagLookup> m_activeTagLookup;
    std::shared_ptr<ParentTagSetLookup> m_parentTagSetLookup;
    std::unique_ptr<EventDisplayDataCache> m_eventDisplayData;
    std::shared_ptr<ObjectPropertyLookup> m_objectPropertyLookup;
    QByteArray m_rawProjectData;
};

} // namespace Touch
