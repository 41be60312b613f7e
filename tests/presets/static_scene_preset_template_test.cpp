#include "preset_project_fixture.h"

#include "programming/presets/static_scene_preset_template.h"

#include "model/programming/preset_parameter_value.h"

#include <gtest/gtest.h>

namespace {

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

class StaticScenePresetTemplateTest : public PresetProjectTest
{
protected:
    const PresetTemplates::Library::Entry& sceneEntry(Archive::ObjectId sceneId) const
    {
        return entryOf(presetUuidFromNumber(sceneId));
    }
};

TEST_F(StaticScenePresetTemplateTest, InitialisingAWaveValueGivesASceneValueNamingTheLook)
{
    addScene(4, Scene::Static, "Four");
    addScene(5, Scene::Static, "No look", 0, false);
    setStateIds({{presetUuidFromNumber(4), 12}});
    library->addProjectTemplates();

    const struct
    {
        const char* name;
        Archive::ObjectId scene;
        std::uint32_t staticScene;
        PresetTemplates::PresetTemplateId id;
    } cases[] = {
        {"scene with its look", 4, 104, 12},
        {"scene without a static scene", 5, Archive::INVALID_OBJECT,
         PresetTemplates::noPresetTemplateId},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PresetParameterValue value;
        value.setType(Wave2DPresetType);
        value.setPresetTemplateId(3);
        ASSERT_NE(value.record(), nullptr);
        auto instance = sceneEntry(c.scene).create(*library);
        instance->initialiseValue(value);
        EXPECT_EQ(value.type(), ScenePresetType);
        EXPECT_EQ(value.record(), nullptr);
        EXPECT_EQ(value.staticSceneId(), c.staticScene);
        EXPECT_EQ(value.presetTemplateId(), c.id);
    }
}

TEST_F(StaticScenePresetTemplateTest, ItHasNoPropertiesRandomChoicesOrIcon)
{
    addScene(4, Scene::Static, "Four");
    library->addProjectTemplates();
    EXPECT_TRUE(sceneEntry(4).icon().isNull());
    auto first = sceneEntry(4).create(*library);
    auto second = sceneEntry(4).create(*library);
    EXPECT_EQ(first->getId(), second->getId());
    EXPECT_EQ(first->getId(), presetUuidFromNumber(4));
    EXPECT_TRUE(first->getProperties().empty());
    EXPECT_EQ(&first->getProperties(), &second->getProperties());

    PresetParameterValue value;
    first->initialiseValue(value);
    for (const PropertyKey key : {PropertyKey(PropertyKind::Colour), PropertyKey(99, 0)}) {
        EXPECT_FALSE(first->getValue(value, key).isValid());
        first->setValue(value, key, 7u);
    }
    PresetTest::FixedRandomSource source(5);
    first->randomise(value);
    EXPECT_EQ(value.staticSceneId(), 104u);
    EXPECT_TRUE(first->getIcon(value, QSize(64, 64)).isNull());
}

TEST_F(StaticScenePresetTemplateTest, TemplatesOfTwoScenesHaveTheirOwnIdentity)
{
    StaticScenePresetTemplate one(*library, presetUuidFromNumber(1), 101);
    StaticScenePresetTemplate two(*library, presetUuidFromNumber(2), 102);
    EXPECT_NE(one.getId(), two.getId());
    EXPECT_EQ(one.staticSceneId(), 101u);
    EXPECT_TRUE(StaticScenePresetTemplate::getTags().isEmpty());

    // A value of another type stays as it is.
    PresetParameterValue media;
    media.setType(MediaPresetType);
    one.syncState(media);
    one.randomise(media);
    EXPECT_EQ(media.type(), MediaPresetType);
    EXPECT_EQ(media.staticSceneId(), 0u);
}

} // namespace
