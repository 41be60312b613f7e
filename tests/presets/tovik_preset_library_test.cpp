#include "preset_project_fixture.h"

#include "programming/presets/static_scene_preset_template.h"

#include "model/programming/preset_parameter_value.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using PresetTemplates::builtInTemplates;
using PresetTemplates::builtInTemplateUuid;
using PresetTemplates::noPresetTemplateId;

class TovikPresetLibraryTest : public PresetProjectTest
{
protected:
    // The 51 built-in rows as test templates, as the catalogue will register them.
    void addBuiltInRows() { PresetTest::addBuiltInRows(*library); }
};

TEST_F(TovikPresetLibraryTest, TheBuiltInsAreTheTableInItsOrderAndColourSequenceIsTheDefault)
{
    EXPECT_EQ(library->builtInTemplateCount(), library->entries().size());
    // Whatever classes are registered, they keep the table's order.
    std::size_t row = 0;
    for (const auto& entry : library->entries()) {
        while (row < builtInTemplates().size() && builtInTemplateUuid(int(row)) != entry.uuid)
            ++row;
        EXPECT_LT(row, builtInTemplates().size());
        EXPECT_EQ(entry.elementType(), builtInTemplates()[row].elementType);
        EXPECT_EQ(entry.id, noPresetTemplateId);
    }
    EXPECT_EQ(library->defaultPresetTemplateUuid(),
              QUuid(QStringLiteral("{57B7E3DD-C696-4EAD-971C-F01BBFFADA26}")));
    EXPECT_STREQ(builtInTemplates()[11].className, "ColourSequencePresetTemplate");
}

TEST_F(TovikPresetLibraryTest, AnEmptyIdMapGivesTheBuiltInsTheirRows)
{
    addBuiltInRows();
    ensureIds();
    const auto ids = stateIds();
    ASSERT_EQ(ids.size(), 51u);
    for (int row = 0; row < 51; ++row)
        EXPECT_EQ(ids.at(builtInTemplateUuid(row)), row) << row;
    EXPECT_EQ(ids.at(QUuid(QStringLiteral("{15458E19-3BDC-4973-86D9-C1AD488CAC65}"))), 0);
    EXPECT_EQ(ids.at(QUuid(QStringLiteral("{70D2C628-9921-4369-8790-CDCC3AF6D8C1}"))), 50);

    library->addProjectTemplates();
    for (int row = 0; row < 51; ++row)
        EXPECT_EQ(library->entries()[std::size_t(row)].id, row);
    EXPECT_EQ(library->rowOfTemplate(50), 50);
}

// A state that already names every template is not edited: opening a project again commits no
// new revision of it.
TEST_F(TovikPresetLibraryTest, AStateThatNamesEveryTemplateIsLeftUnedited)
{
    addBuiltInRows();
    ensureIds();
    const auto state = [] {
        return Archive::ConstObjectPtr<PresetTemplateState>::find(PresetTemplateState::fixedId);
    };
    const std::uint32_t sequence = state().sequence();
    ensureIds();
    EXPECT_EQ(state().sequence(), sequence);
    EXPECT_EQ(stateIds().size(), 51u);
}

TEST_F(TovikPresetLibraryTest, IdsInTheMapStayAndMissingOnesFollowTheLargest)
{
    const QUuid other = QUuid::createUuid();
    const struct
    {
        const char* name;
        PresetTemplateState::TemplateIds map;
        // The ids of rows 1 and 2.
        PresetTemplates::PresetTemplateId rowOne;
        PresetTemplates::PresetTemplateId rowTwo;
    } cases[] = {
        {"rows 0 and 1 stored", {{builtInTemplateUuid(0), 7}, {builtInTemplateUuid(1), 3}}, 3, 8},
        {"a project id above them", {{builtInTemplateUuid(1), 2}, {other, 300}}, 2, 302},
        // The next id would be 0xFFFF, which means none: the lowest unused one instead.
        {"largest id 0xFFFE", {{builtInTemplateUuid(1), 0xFFFE}}, 0xFFFE, 1},
        {"0xFFFF stored", {{builtInTemplateUuid(1), 0}, {other, 0xFFFF}}, 0, 2},
    };
    addBuiltInRows();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setStateIds(c.map);
        ensureIds();
        const auto ids = stateIds();
        for (const auto& stored : c.map)
            EXPECT_EQ(ids.at(stored.first), stored.second);
        EXPECT_EQ(ids.at(builtInTemplateUuid(1)), c.rowOne);
        EXPECT_EQ(ids.at(builtInTemplateUuid(2)), c.rowTwo);
        std::set<PresetTemplates::PresetTemplateId> given;
        for (int row = 0; row < 51; ++row) {
            if (c.map.count(builtInTemplateUuid(row)) == 0) {
                const auto id = ids.at(builtInTemplateUuid(row));
                EXPECT_NE(id, noPresetTemplateId);
                EXPECT_TRUE(given.insert(id).second) << "id " << id << " given twice";
                for (const auto& stored : c.map)
                    EXPECT_NE(id, stored.second);
            }
        }
    }
}

TEST_F(TovikPresetLibraryTest, TwoUuidsOnOneIdKeepTheirIdsAndTheNewIdsAvoidThem)
{
    addBuiltInRows();
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    setStateIds({{a, 4}, {b, 4}, {builtInTemplateUuid(0), 5}});
    ensureIds();
    const auto ids = stateIds();
    EXPECT_EQ(ids.at(a), 4);
    EXPECT_EQ(ids.at(b), 4);
    EXPECT_EQ(ids.at(builtInTemplateUuid(0)), 5);
    for (int row = 1; row < 51; ++row)
        EXPECT_EQ(ids.at(builtInTemplateUuid(row)), 5 + row);
}

TEST_F(TovikPresetLibraryTest, WithEveryIdTakenNothingMoreIsGiven)
{
    addBuiltInRows();
    PresetTemplateState::TemplateIds full;
    for (std::uint32_t id = 0; id < 0xFFFF; ++id)
        full[presetUuidFromNumber(0x10000 + id)] = PresetTemplates::PresetTemplateId(id);
    setStateIds(full);
    ensureIds();
    EXPECT_EQ(stateIds(), full);
}

TEST_F(TovikPresetLibraryTest, ProjectTemplatesFollowTheBuiltInsClipsFirstInIdOrder)
{
    // The classes registered when the registry was made; project templates do not count.
    const std::uint64_t registered = library->entries().size();
    addBuiltInRows();
    const QUuid clip3 = addClip(3, "Three");
    const QUuid clip1 = addClip(1, "One");
    addScene(5, Scene::Static, "Five", 40);
    addScene(2, Scene::Static, "Two", 41);
    addScene(4, Scene::Dynamic, "Dynamic");
    addScene(6, Scene::Off, "Off");
    setStateIds({{clip1, 60}, {presetUuidFromNumber(5), 61}, {builtInTemplateUuid(0), 0}});
    watchSignals();
    library->addProjectTemplates();

    const std::vector<QUuid> all = entryUuids();
    const std::vector<QUuid> project(all.begin() + 51, all.end());
    EXPECT_EQ(project,
              (std::vector<QUuid>{clip1, clip3, presetUuidFromNumber(2), presetUuidFromNumber(5)}));
    EXPECT_EQ(events.back(), "idsChanged");
    EXPECT_EQ(std::count(events.begin(), events.end(), "idsChanged"), 1);
    EXPECT_EQ(events.front(), "aboutToAdd(51)");
    EXPECT_EQ(entryOf(clip1).id, 60);
    EXPECT_EQ(entryOf(clip3).id, noPresetTemplateId);
    EXPECT_EQ(entryOf(presetUuidFromNumber(5)).id, 61);
    EXPECT_EQ(entryOf(clip1).elementType(), MediaPresetType);
    EXPECT_EQ(entryOf(presetUuidFromNumber(2)).elementType(), ScenePresetType);
    EXPECT_TRUE(entryOf(clip1).tags().isEmpty());
    EXPECT_TRUE(entryOf(presetUuidFromNumber(2)).tags().isEmpty());
    EXPECT_EQ(entryOf(clip3).name(), "Three");
    EXPECT_EQ(entryOf(presetUuidFromNumber(2)).name(), "Two");
    EXPECT_EQ(library->builtInTemplateCount(), registered);
}

TEST_F(TovikPresetLibraryTest, RemovingTheProjectTemplatesLeavesTheBuiltInsWithoutIds)
{
    addBuiltInRows();
    ensureIds();
    const QUuid clip = addClip(1, "One");
    addScene(2, Scene::Static, "Two");
    library->addProjectTemplates();
    // A clip that went without a change batch reaching the registry.
    const QUuid lost = addClip(7, "Lost");
    library->addMediaPresetTemplate(7);
    edit([] {
        Archive::removeObject(getArrayIdForType<MediaClip>(),
                              Archive::ConstObjectPtr<MediaClip>::find(7));
    });
    ASSERT_EQ(library->entries().size(), 54u);

    library->removeProjectTemplates();
    EXPECT_EQ(library->entries().size(), 51u);
    for (const auto& entry : library->entries())
        EXPECT_EQ(entry.id, noPresetTemplateId);
    for (const QUuid& uuid : {clip, lost, presetUuidFromNumber(2), builtInTemplateUuid(3)})
        EXPECT_EQ(library->indexOfTemplate(uuid), noPresetTemplateId);
}

TEST_F(TovikPresetLibraryTest, AClipWithABuiltInUuidNeverRemovesTheBuiltIn)
{
    addBuiltInRows();
    addClip(1, "Impostor", builtInTemplateUuid(9));
    library->addProjectTemplates();
    EXPECT_EQ(library->entries().size(), 51u);
    library->removeProjectTemplates();
    EXPECT_EQ(entryUuids()[9], builtInTemplateUuid(9));
    EXPECT_EQ(library->entries().size(), 51u);
}

TEST_F(TovikPresetLibraryTest, ClipsAndScenesThatAreGoneAddNothing)
{
    const std::size_t builtIns = library->entries().size();
    watchSignals();
    library->addMediaPresetTemplate(12);
    library->addScenePresetTemplate(12);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(library->entries().size(), builtIns);
}

TEST_F(TovikPresetLibraryTest, SceneTemplatesKnowTheirSceneAndSpace)
{
    addBuiltInRows();
    const QUuid clip = addClip(1, "One");
    addScene(9, Scene::Static, "Nine", 33);
    setStateIds({{presetUuidFromNumber(9), 70}, {clip, 71}, {builtInTemplateUuid(0), 0}});
    library->addProjectTemplates();
    EXPECT_EQ(entryUuids().back(), QUuid(QStringLiteral("{00000030-0000-8000-8000-000000000009}")));
    EXPECT_EQ(presetNumberFromUuid(entryUuids().back()), 9);

    const struct
    {
        const char* name;
        PresetTemplates::PresetTemplateId id;
        int scene;
        int space;
    } cases[] = {
        {"static scene", 70, 9, 33},
        {"media clip", 71, -1, -1},
        {"built-in", 0, -1, -1},
        {"no entry", 99, -1, -1},
        {"no id", noPresetTemplateId, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(library->sceneOfTemplate(c.id), c.scene);
        EXPECT_EQ(library->sceneSpaceOfTemplate(c.id), c.space);
    }
}

TEST_F(TovikPresetLibraryTest, ANewClipBecomesTheLastRowAndTakesAStoredId)
{
    addBuiltInRows();
    followProject();
    watchSignals();
    QUuid known = QUuid::createUuid();
    edit([&] {
        putClip(4, "Known", known);
        Archive::editObject<PresetTemplateState>(PresetTemplateState::fixedId)->templateIds[known] =
            80;
    });
    EXPECT_EQ(events, (std::vector<std::string>{"aboutToAdd(51)", "added(51)", "idsChanged"}));
    EXPECT_EQ(entryUuids().back(), known);
    EXPECT_EQ(entryOf(known).id, 80);

    events.clear();
    const QUuid unknown = addClip(5, "Unknown");
    EXPECT_EQ(entryUuids().back(), unknown);
    EXPECT_EQ(entryOf(unknown).id, noPresetTemplateId);
    EXPECT_EQ(events.back(), "idsChanged");
}

TEST_F(TovikPresetLibraryTest, ClipChangesRenameRemoveAndReplace)
{
    const QUuid first = addClip(1, "First");
    const QUuid second = addClip(2, "Second");
    library->addProjectTemplates();
    followProject();
    watchSignals();

    // Two renamed clips in one commit: one notice, no new ids.
    edit([] {
        for (Archive::ObjectId id : {1u, 2u})
            Archive::editObject<MediaClip>(id)->setUserName("Renamed");
    });
    EXPECT_EQ(events, (std::vector<std::string>{"presetDataChanged"}));
    EXPECT_EQ(entryOf(first).name(), "Renamed");

    events.clear();
    edit([] {
        Archive::removeObject(getArrayIdForType<MediaClip>(),
                              Archive::ConstObjectPtr<MediaClip>::find(1));
    });
    EXPECT_EQ(events, (std::vector<std::string>{projectRowEvent("aboutToRemove", 0),
                                                projectRowEvent("removed", 0), "idsChanged"}));
    EXPECT_EQ(projectEntryUuids(), (std::vector<QUuid>{second}));

    // A clip given another media file is the template of that file.
    events.clear();
    const QUuid replacement = QUuid::createUuid();
    edit([&] { Archive::editObject<MediaClip>(2)->setResourceId(replacement); });
    EXPECT_EQ(projectEntryUuids(), (std::vector<QUuid>{replacement}));
    EXPECT_EQ(events.back(), "idsChanged");
}

TEST_F(TovikPresetLibraryTest, SceneChangesNotifyOncePerBatchAndReassignOnlyForStaticScenes)
{
    addScene(1, Scene::Static, "One");
    addScene(2, Scene::Dynamic, "Two");
    library->addProjectTemplates();
    followProject();
    watchSignals();

    const struct
    {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> events;
    } cases[] = {
        {"rename a static and a dynamic scene",
         [] {
             Archive::editObject<Scene>(1)->setUserName("Uno");
             Archive::editObject<Scene>(2)->setUserName("Dos");
         },
         {"presetDataChanged"}},
        {"renumber a dynamic scene",
         [] {
             auto scene = Archive::editObject<Scene>(2);
             UserObjectId id = scene->userObjectId();
             id.setNumber(77);
             scene->setUserObjectId(id);
         },
         {"presetDataChanged"}},
        {"move a scene", [] { Archive::editObject<Scene>(2)->setVisible(false); }, {}},
        {"add a dynamic scene", [this] { putScene(3, Scene::Dynamic, "Three"); }, {}},
        {"add a static scene",
         [this] { putScene(4, Scene::Static, "Four"); },
         {projectRowEvent("aboutToAdd", 1), projectRowEvent("added", 1), "idsChanged"}},
        {"remove a static scene",
         [] {
             Archive::removeObject(getArrayIdForType<Scene>(),
                                   Archive::ConstObjectPtr<Scene>::find(1));
         },
         {projectRowEvent("aboutToRemove", 0), projectRowEvent("removed", 0), "idsChanged"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        edit(c.change);
        EXPECT_EQ(events, c.events);
    }
    EXPECT_EQ(projectEntryUuids(), (std::vector<QUuid>{presetUuidFromNumber(4)}));
    EXPECT_EQ(entryOf(presetUuidFromNumber(4)).name(), "Four");
}

TEST_F(TovikPresetLibraryTest, NamesComeFromTheInstalledDisplayTexts)
{
    const QUuid clip = addClip(1, QString());
    addScene(2, Scene::Static, QString());
    library->addProjectTemplates();
    EXPECT_EQ(entryOf(clip).name(), QString());

    PresetTemplates::DisplayNames names;
    names.mediaDisplayName = [](int id) { return QStringLiteral("Media %1").arg(id); };
    names.sceneDisplayName = [](int id) { return QStringLiteral("Static %1").arg(id); };
    PresetTest::DisplayNamesScope scope(names);
    EXPECT_EQ(entryOf(clip).name(), "Media 1");
    EXPECT_EQ(entryOf(presetUuidFromNumber(2)).name(), "Static 2");
}

TEST_F(TovikPresetLibraryTest, ATemplateWhoseClipIsGoneHasAnEmptyName)
{
    const QUuid clip = addClip(1, "One");
    library->addMediaPresetTemplate(1);
    edit([] {
        Archive::removeObject(getArrayIdForType<MediaClip>(),
                              Archive::ConstObjectPtr<MediaClip>::find(1));
    });
    EXPECT_TRUE(entryOf(clip).name().isEmpty());
}

} // namespace
