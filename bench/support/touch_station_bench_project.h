// Shared by the touch station configuration benchmarks: an engine activated on a project of 30
// spaces (the project space and 29 below it), space groups spread over them, 40 tag sets of three
// tags and 100 touch stations in the project space whose page sets name every space, with the
// members the configuration reads and the shipped themes (BENCH_TOUCH_THEMES_FOLDER) in the
// library; the stations hold "Standard".
#pragma once

#include "activated_engine_project.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/selection_engine_services.h"
#include "models/item_model_engine_services.h"
#include "models/tags/engine_tag_model.h"
#include "touch/appengine/theme_library_service.h"
#include "touch/appengine/touch_engine_services.h"

#include "model/group.h"
#include "model/interface/page_set.h"
#include "model/space.h"
#include "model/tag.h"
#include "model/tag_set.h"
#include "model/touch_station.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "zelkor_core/containers/bitvector.h"

#include <QPolygonF>
#include <QRectF>
#include <QUuid>

#include <memory>
#include <vector>

namespace TouchStationBench {

inline constexpr int spaceCount = 30;
inline constexpr int stationCount = 100;
inline constexpr int tagSetCount = 40;
inline constexpr int tagsPerSet = 3;
inline QUuid standardTheme()
{
    return QUuid(QStringLiteral("{5f1c2a7e-3b9d-4e60-8a24-71d0c6b3e915}"));
}

// The engine members the working copy reads, registered before the project's engine is made.
struct WorkingCopyMembers
{
    WorkingCopyMembers()
    {
        registerSelectionEngineServices();
        registerCanvasEngineServices();
        registerItemModelEngineServices();
        registerTagEngineServices();
        registerTouchEngineServices(nullptr);
    }
};

template <class T> inline std::uint32_t addNew(Archive::ObjectPtr<T> object)
{
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(getArrayIdForType<T>(), id, object);
    return id;
}

// Fixture pages of every space, Welcome and Tags, and a Tags default page.
inline PageSet pagesOfEverySpace(const std::vector<std::uint32_t>& spaces)
{
    PageSet pages;
    for (const std::uint32_t space : spaces)
        pages.fixturePages[Touch::FixturePageKey(Touch::FixturePageKey::SpaceOwner, space)] = {
            PageTemplateEntry(Touch::PageTemplateType::SceneRecall, Touch::FirstOption),
            PageTemplateEntry(Touch::PageTemplateType::IntensityMaster, {})};
    pages.projectPages = {PageTemplateEntry(Touch::PageTemplateType::Welcome, {}),
                          PageTemplateEntry(Touch::PageTemplateType::Tags, {})};
    pages.defaultPage.setProjectPage(Touch::PageTemplateType::Tags);
    return pages;
}

// Made inside the transaction of the project's default objects, before activation.
inline void buildProject(int groupCount, std::vector<std::uint32_t>& spaces,
                         std::vector<std::uint32_t>& stations, std::vector<std::uint32_t>& tagSets,
                         std::vector<std::uint32_t>& tags)
{
    for (int number = 0; number < spaceCount; ++number) {
        auto space = Archive::ObjectPtr<Space>::create();
        space->setOutline(QPolygonF(QRectF(0, 0, 100, 100)));
        space->setLocation(SpaceLocation(number == 0 ? Archive::INVALID_OBJECT : spaces.front(),
                                         QPointF(number, number)));
        space->setUserId(UserObjectId(std::uint32_t(number), QString()));
        spaces.push_back(addNew(space));
    }
    // Numbered against their ids, so that the tree's sort has work to do.
    for (int index = 0; index < groupCount; ++index) {
        auto group = Archive::ObjectPtr<Group>::create(Group::Space);
        group->setSpaceId(spaces[std::size_t(index % spaceCount)]);
        group->setUserId(UserObjectId(std::uint32_t(groupCount - index), QString()));
        addNew(group);
    }
    for (int set = 0; set < tagSetCount; ++set) {
        auto tagSet = Archive::ObjectPtr<TagSet>::create();
        tagSet->setUserObjectId(UserObjectId(std::uint32_t(set + 1), QStringLiteral("Set")));
        tagSet->setEditableByControlPanel(true);
        const std::uint32_t setId = addNew(tagSet);
        tagSets.push_back(setId);
        for (int number = 0; number < tagsPerSet; ++number) {
            auto tag = Archive::ObjectPtr<Tag>::create();
            tag->setUserObjectId(UserObjectId(std::uint32_t(number + 1), QStringLiteral("Tag")));
            tags.push_back(addNew(tag));
            Archive::editObject<TagSet>(setId)->insertTag(tags.back(), -1);
        }
    }
    const PageSet pages = pagesOfEverySpace(spaces);
    for (int index = 0; index < stationCount; ++index) {
        auto station = Archive::ObjectPtr<TouchStation>::create();
        station->setSpaceLocation(SpaceLocation(spaces.front(), QPointF(index, 5)));
        station->setPageSets({pages});
        station->setPageNames({{200, QStringLiteral("Moods")}});
        TouchStation::Bits hidden(40);
        hidden.set(std::size_t(index % tagSetCount));
        station->setVisibleTagSets(hidden);
        station->setTaggedSkins({{tags[0], 1}, {tags[1], 0}});
        station->setDefaultSkin(0);
        stations.push_back(addNew(station));
    }
}

// The ids the project is built with; a base, so that they exist before the project is built.
struct WorkingCopyObjects
{
    std::vector<std::uint32_t> m_spaces;
    std::vector<std::uint32_t> m_stations;
    std::vector<std::uint32_t> m_tagSets;
    std::vector<std::uint32_t> m_tags;
};

class WorkingCopyProject : private WorkingCopyMembers,
                           private WorkingCopyObjects,
                           public ActivatedEngineProject
{
public:
    explicit WorkingCopyProject(int groupCount)
        : ActivatedEngineProject([this, groupCount](int) {
              buildProject(groupCount, m_spaces, m_stations, m_tagSets, m_tags);
          }),
          m_groupCount(groupCount)
    {
        if (auto* themes = engine().serviceAs<ThemeLibraryService>(7)) {
            themes->setSearchFolders({QStringLiteral(BENCH_TOUCH_THEMES_FOLDER)});
            engine().service(8)->setProjectFolder(QString());
        }
        // The themes the stations hold, now that the library knows them.
        Archive::EditTransaction transaction(dbId());
        for (const std::uint32_t id : m_stations)
            Archive::editObject<TouchStation>(id)->setTheme({standardTheme(), 1});
        transaction.commit();
    }

    int groupCount() const { return m_groupCount; }
    const std::vector<std::uint32_t>& spaces() const { return m_spaces; }
    const std::vector<std::uint32_t>& tagSets() const { return m_tagSets; }
    const std::vector<std::uint32_t>& tags() const { return m_tags; }
    bitvector stations(int count) const
    {
        bitvector set(256);
        for (int index = 0; index < count; ++index)
            set.set(m_stations[std::size_t(index)]);
        return set;
    }

private:
    int m_groupCount;
};

struct ProjectKeeper
{
    std::unique_ptr<WorkingCopyProject> project;
};

// One project at a time (the database is the process's default): rebuilt when a benchmark asks
// for another number of groups. The keeper is made after the first project, so that at exit it
// goes before the singletons that project's engine made.
inline WorkingCopyProject& project(int groupCount)
{
    static ProjectKeeper keeper{std::make_unique<WorkingCopyProject>(groupCount)};
    if (keeper.project->groupCount() != groupCount) {
        keeper.project.reset();
        keeper.project = std::make_unique<WorkingCopyProject>(groupCount);
    }
    return *keeper.project;
}

} // namespace TouchStationBench
