#include "touch/appengine/project_loader.h"

#include "touch/appengine/image_cache.h"
#include "touch/base/active_tag_lookup.h"
#include "touch/base/parent_tag_set_lookup.h"
#include "touch/models/active_skin.h"
#include "touch/models/date_time_format.h"
#include "touch/models/event_display_data_cache.h"
#include "touch/models/group_object_model.h"
#include "touch/models/project_model.h"
#include "touch/models/scene_object_model.h"
#include "touch/models/space_object_model.h"
#include "touch/models/tag_object_model.h"
#include "touch/models/tag_set_object_model.h"
#include "touch/models/theme_manager.h"

#include "zelkor_core/assertions.h"

#include <utility>

namespace Touch {

struct ProjectLoader::SpaceWalk
{
    SpaceObjectModel& spaces;
    GroupObjectModel& groups;
    const PageSet::FixturePages& templates;
    std::set<SpaceId> visited;
    // Gathered during the walk and handed to the scene model as one insertion.
    std::vector<SceneObjectModel::SceneRecord> sceneRecords;

    PageSet::Entries templatesOf(std::uint8_t kind, std::uint32_t id) const
    {
        const auto found = templates.find(FixturePageKey(kind, id));
        return found == templates.end() ? PageSet::Entries() : found->second;
    }
};

ProjectLoader::ProjectLoader(std::unique_ptr<ProjectData> projectData)
{
    ZELKOR_ASSERT(projectData);
    m_data = std::move(projectData);
}

void ProjectLoader::loadDateTimeFormat(DateTimeFormat& format) const
{
    format.load(*m_data);
}

void ProjectLoader::loadTheme(ThemeManager& themes) const
{
    themes.setTheme(m_data->theme);
}

void ProjectLoader::buildTagModels(TagSetObjectModel& tagSets, TagObjectModel& tags,
                                   ActiveTagLookup& activeTags, ParentTagSetLookup& parents) const
{
    buildTagModels(m_data->tagSets, m_data->visibleTagSets, tagSets, tags, activeTags, parents);
}

void ProjectLoader::buildTagModels(const std::vector<TagSetEntry>& tagSetEntries,
                                   const IdBits& visibleTagSets, TagSetObjectModel& tagSets,
                                   TagObjectModel& tags, ActiveTagLookup& activeTags,
                                   ParentTagSetLookup& parents)
{
    tagSets.reset(tagSetEntries);
    tagSets.setExcludedTagSets(visibleTagSets);
    for (const TagSetEntry& tagSet : tagSetEntries) {
        activeTags.addTagSet(tagSet.id);
        for (const TagEntry& tag : tagSet.tags)
            parents.setParent(tagSet.id, tag.id);
    }
    // One insertion for all rows: listeners hear of them once, not once per tag.
    tags.addTags(tagSetEntries);
}

void ProjectLoader::buildSpaceSceneGroupModels(SpaceObjectModel& spaces, SceneObjectModel& scenes,
                                               GroupObjectModel& groups) const
{
    static const PageSet::FixturePages noTemplates;
    SpaceWalk walk{spaces,
                   groups,
                   m_data->pageSets.empty() ? noTemplates : m_data->pageSets.front().fixturePages,
                   {},
                   {}};
    std::size_t sceneCount = 0;
    for (const auto& space : m_data->spaces)
        sceneCount += space.second.scenes.size();
    walk.sceneRecords.reserve(sceneCount);
    visitSpace(walk, m_data->rootSpace, noId);
    scenes.addScenes(std::move(walk.sceneRecords));
}

void ProjectLoader::visitSpace(SpaceWalk& walk, SpaceId space, SpaceId parent) const
{
    const auto entry = m_data->spaces.find(space);
    if (entry == m_data->spaces.end() || !walk.visited.insert(space).second)
        return;
    const SpaceEntry& spaceEntry = entry->second;
    walk.spaces.addSpace(space, spaceEntry, parent,
                         walk.templatesOf(FixturePageKey::SpaceOwner, space));
    for (SpaceId child : spaceEntry.childSpaces)
        visitSpace(walk, child, space);
    for (GroupId group : spaceEntry.groups) {
        const auto groupEntry = m_data->groups.find(group);
        if (groupEntry != m_data->groups.end())
            walk.groups.addGroup(group, groupEntry->second, space,
                                 walk.templatesOf(FixturePageKey::GroupOwner, group));
    }
    for (const auto& scene : spaceEntry.scenes)
        walk.sceneRecords.push_back({scene.first, scene.second, int(space)});
}

void ProjectLoader::loadProjectModel(ProjectModel& project) const
{
    project.loadProject(*m_data);
}

void ProjectLoader::loadImages(ImageCache& images) const
{
    for (const auto& image : m_data->images)
        images.set(image.first, ImageCache::decode(image.second));
}

void ProjectLoader::loadEventDisplayData(EventDisplayDataCache& events) const
{
    for (const EventDisplayRecord& record : m_data->events)
        events.insert(record);
}

void ProjectLoader::loadActiveSkin(ActiveSkin& skin) const
{
    skin.load(*m_data);
}

} // namespace Touch
