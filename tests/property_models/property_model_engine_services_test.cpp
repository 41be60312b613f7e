#include "property_models/project_profile_property_model.h"
#include "property_models/property_model_engine_services.h"

#include "property_signal_log.h"
#include "support/kind_table_database.h"
#include "support/settings_sandbox.h"

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include "model/project_properties.h"

#include "archive/object_access.h"
#include "archive/object_change_signal.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class EngineProfileModelTest : public KindTableDatabaseTest
{
protected:
    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        useTemporarySettings();
        EngineServiceFactories::clearAll();
        registerPropertyModelEngineServices();
        engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
    }
    void TearDown() override
    {
        engine.reset();
        EngineServiceFactories::clearAll();
        KindTableDatabaseTest::TearDown();
    }

    void storeProfile(const ProjectProfile& profile)
    {
        edit([&] {
            if (Archive::findCurrentObject<ProjectProperties>(0)) {
                Archive::ObjectPtr<ProjectProperties>::edit(0)->setProfile(profile);
                return;
            }
            auto properties = Archive::ObjectPtr<ProjectProperties>::create();
            properties->setProfile(profile);
            Archive::ObjectId id = ProjectProperties::singletonId;
            Archive::addObject(getArrayIdForType<ProjectProperties>(), id, properties);
        });
    }

    std::unique_ptr<TovikAppEngine> engine;
};

TEST_F(EngineProfileModelTest, ActivationFillsTheMirrorAndACommitFollows)
{
    ProjectProfilePropertyModel* model = engineProjectProfileModel(*engine);
    ASSERT_NE(model, nullptr);
    storeProfile({QStringLiteral("Foyer"), QStringLiteral("Ann"), QStringLiteral("n")});
    EngineProjectContext context;
    context.dbId = dbId;
    engine->service(44)->attach(26, context);
    EXPECT_EQ(model->value(0), QVariant(QStringLiteral("Foyer")));
    EXPECT_EQ(model->value(1), QVariant(QStringLiteral("Ann")));

    const ObjectSlot oldSlot = Archive::ConstObjectPtr<ProjectProperties>::find(0).slot();
    storeProfile({QStringLiteral("Foyer"), QStringLiteral("Bob"), QStringLiteral("n")});
    PropertySignalLog log(*model);
    engine->onProjectPropertiesChanged(Archive::ObjectChangeSignal(
        dbId, getArrayIdForType<ProjectProperties>(), 0,
        Archive::ConstObjectPtr<ProjectProperties>::find(0).slot(), oldSlot));
    EXPECT_EQ(log.values, (std::vector<int>{1}));
    EXPECT_EQ(model->value(1), QVariant(QStringLiteral("Bob")));
}

TEST_F(EngineProfileModelTest, AnOldProjectWithoutPropertiesShowsAnEmptyProfile)
{
    ProjectProfilePropertyModel* model = engineProjectProfileModel(*engine);
    ASSERT_NE(model, nullptr);
    model->setName(QStringLiteral("from before"));
    EngineProjectContext context;
    context.dbId = dbId;
    engine->service(44)->attach(26, context);
    EXPECT_EQ(model->profile(), ProjectProfile());
}

TEST(EngineProfileModelSlotTest, WithoutRegistrationThereIsNoModel)
{
    useTemporarySettings();
    EngineServiceFactories::clearAll();
    TovikAppEngine engine(nullptr, nullptr);
    EXPECT_EQ(engineProjectProfileModel(engine), nullptr);
}

} // namespace
