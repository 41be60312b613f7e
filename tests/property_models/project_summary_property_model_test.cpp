// The project summary over a real engine and project: its five texts with the application's
// numerus forms (the en_GB translation compiled beside the test), emitted only on a change, and
// the location summary, also without a project properties object.
#include "property_models/project_summary_property_model.h"
#include "property_models/property_model_engine_services.h"

#include "appengine/engine_project_test.h"
#include "property_signal_log.h"

#include "model/programming/scene.h"
#include "model/project_properties.h"
#include "model/tag.h"

#include "archive/array_change_signal.h"
#include "archive/object_access.h"
#include "archive/object_change_signal.h"
#include "archive/object_ptr.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

namespace {

using SummaryModel = ProjectSummaryPropertyModel;

class ProjectSummaryPropertyModelTest : public EngineTest::EngineProjectTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(translator.load(QDir(QCoreApplication::applicationDirPath())
                                        .filePath(QStringLiteral("lang.en_GB.qm"))));
        QCoreApplication::installTranslator(&translator);
        EngineTest::EngineProjectTest::SetUp();
        model = engineProjectSummaryModel(*engine);
        ASSERT_NE(model, nullptr);
    }
    void TearDown() override
    {
        EngineTest::EngineProjectTest::TearDown();
        QCoreApplication::removeTranslator(&translator);
    }

    void registerServices() override { registerPropertyModelEngineServices(); }

    void edit(const std::function<void()>& work)
    {
        Archive::EditTransaction transaction(project->databaseId());
        work();
        transaction.commit();
    }

    static void addObjects(Archive::ArrayId arrayId, int count,
                           const std::function<Archive::ObjectPtr<Archive::ObjectBase>()>& make)
    {
        for (int i = 0; i < count; ++i) {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(arrayId, id, make());
        }
    }

    static std::uint32_t addScene(std::initializer_list<std::uint32_t> tags)
    {
        auto scene = Archive::ObjectPtr<Scene>::create();
        TaggableObject::Tags bits(64);
        for (std::uint32_t tag : tags)
            bits.set(tag);
        scene->setTags(bits);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(48, id, scene);
        return id;
    }

    void arrayCommitted(void (TovikAppEngine::*handler)(const Archive::ArrayChangeSignal&),
                        Archive::ArrayId arrayId)
    {
        (engine.get()->*handler)(Archive::ArrayChangeSignal(
            project->databaseId(), arrayId, std::make_shared<Archive::ArrayObjectChanges>()));
    }

    QString text(int id) const { return model->value(id).toString(); }

    QTranslator translator;
    SummaryModel* model = nullptr;
};

TEST_F(ProjectSummaryPropertyModelTest, AnEmptyProjectSaysThereIsNothing)
{
    EXPECT_EQ(model->propertyIds(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(text(SummaryModel::Tags).isEmpty());
    activate();
    EXPECT_EQ(text(SummaryModel::Tags), QStringLiteral("There are no tags"));
    EXPECT_EQ(text(SummaryModel::TaggedScenes), QStringLiteral("No scenes are tagged"));
    EXPECT_EQ(text(SummaryModel::Events), QStringLiteral("There are no events"));
    EXPECT_EQ(text(SummaryModel::Interactions), QStringLiteral("There are no interactions"));
    EXPECT_EQ(text(SummaryModel::Location), QStringLiteral("The location is not set"));
    EXPECT_FALSE(model->value(5).isValid());
    EXPECT_FALSE(model->setValue(SummaryModel::Tags, QStringLiteral("x")));
}

TEST_F(ProjectSummaryPropertyModelTest, CountsUseTheSingularAndPluralForms)
{
    activate();
    PropertySignalLog log(*model);
    edit([] { addObjects(47, 1, [] { return Archive::ObjectPtr<Tag>::create(); }); });
    arrayCommitted(&TovikAppEngine::onTagsChanged, 47);
    EXPECT_EQ(text(SummaryModel::Tags), QStringLiteral("1 tag"));
    edit([] { addObjects(47, 2, [] { return Archive::ObjectPtr<Tag>::create(); }); });
    arrayCommitted(&TovikAppEngine::onTagsChanged, 47);
    EXPECT_EQ(text(SummaryModel::Tags), QStringLiteral("3 tags"));
    EXPECT_EQ(log.values, (std::vector<int>{0, 0}));

    edit([] {
        addScene({1});
        addScene({});
        addScene({2, 3});
    });
    arrayCommitted(&TovikAppEngine::onScenesChanged, 48);
    EXPECT_EQ(text(SummaryModel::TaggedScenes), QStringLiteral("2 scenes tagged"));
}

TEST_F(ProjectSummaryPropertyModelTest, TaggingATaggedSceneEmitsNothing)
{
    std::uint32_t tagged = 0;
    edit([&] { tagged = addScene({1}); });
    activate();
    EXPECT_EQ(text(SummaryModel::TaggedScenes), QStringLiteral("1 scene tagged"));
    PropertySignalLog log(*model);
    edit([&] {
        auto scene = Archive::ObjectPtr<Scene>::edit(tagged);
        TaggableObject::Tags bits = scene->tags();
        bits.set(5);
        scene->setTags(bits);
    });
    arrayCommitted(&TovikAppEngine::onScenesChanged, 48);
    EXPECT_TRUE(log.values.empty());
}

TEST_F(ProjectSummaryPropertyModelTest, WithoutProjectPropertiesTheLocationIsNotSet)
{
    activate();
    model->updateLocation(nullptr);
    EXPECT_EQ(text(SummaryModel::Location), QStringLiteral("The location is not set"));
    // A change signal that carries no properties object reads the same.
    engine->onProjectPropertiesChanged(
        Archive::ObjectChangeSignal(project->databaseId(), 0, 0, ObjectSlot(), ObjectSlot()));
    EXPECT_EQ(text(SummaryModel::Location), QStringLiteral("The location is not set"));
}

} // namespace
