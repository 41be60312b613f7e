// Turns one station's project data into the touch project manager's members, one operation per
// load step; the manager runs the steps in order and destroys the loader with the data.
#pragma once

#include "touch/base/project_data.h"

#include <memory>
#include <set>

namespace Touch {

class ActiveSkin;
class ActiveTagLookup;
class DateTimeFormat;
class EventDisplayDataCache;
class GroupObjectModel;
class ImageCache;
class ParentTagSetLookup;
class ProjectModel;
class SceneObjectModel;
class SpaceObjectModel;
class TagObjectModel;
class TagSetObjectModel;
class ThemeManager;

class ProjectLoader
{
public:
    // The data is required.
    explicit ProjectLoader(std::unique_ptr<ProjectData> projectData);

    const ProjectData& data() const { return *m_data; }

    void loadDateTimeFormat(DateTimeFormat& format) const;
    void loadTheme(ThemeManager& themes) const;
    void buildTagModels(TagSetObjectModel& tagSets, TagObjectModel& tags,
                        ActiveTagLookup& activeTags, ParentTagSetLookup& parents) const;
    // Spaces depth-first from the root, parents first; a space's groups and scenes after all of
    // its descendants. A space met again (a corrupt hierarchy) is not visited twice.
    void buildSpaceSceneGroupModels(SpaceObjectModel& spaces, SceneObjectModel& scenes,
                                    GroupObjectModel& groups) const;
    void loadProjectModel(ProjectModel& project) const;
    void loadImages(ImageCache& images) const;
    void loadEventDisplayData(EventDisplayDataCache& events) const;
    void loadActiveSkin(ActiveSkin& skin) const;

    // The tag step over any tag-set list; tag reloads use it too.
    static void buildTagModels(const std::vector<TagSetEntry>& tagSetEntries,
                               const IdBits& visibleTagSets, TagSetObjectModel& tagSets,
                               TagObjectModel& tags, ActiveTagLookup& activeTags,
                               ParentTagSetLookup& parents);

private:
    struct SpaceWalk;
    void visitSpace(SpaceWalk& walk, SpaceId space, SpaceId parent) const;

    std::unique_ptr<ProjectData> m_data;
};

} // namespace Touch
