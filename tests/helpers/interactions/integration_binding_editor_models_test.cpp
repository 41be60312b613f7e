// The endpoint choice lists over the activated project's endpoint library: kinds per end,
// providers per kind, endpoints per provider, the signals of each choice and the unique picks.
#include "interactions_project_test.h"

#include "helpers/interactions/integration_binding_editor_models.h"
#include "helpers/interactions/integration_property_instance_model.h"
#include "helpers/interactions/integration_property_model.h"
#include "helpers/interactions/integration_property_provider_model.h"

#include "playback/tag_test_project.h"

#include "model/custom_tag_set.h"
#include "model/emergency_tag_set.h"
#include "model/occupancy_tag_set.h"

#include <QAbstractItemModelTester>

#include <set>

namespace {

using namespace InteractionsTest;
using Provider = IntegrationPropertyProvider;

class IntegrationBindingEditorModelsTest : public InteractionsProjectTest
{
protected:
    void SetUp() override
    {
        InteractionsProjectTest::SetUp();
        const int dbId = project->databaseId();
        {
            Archive::EditTransaction transaction(dbId);
            TagProject::addSpace(dbId, 20, Archive::INVALID_OBJECT);
            TagProject::addSpace(dbId, 21, Archive::INVALID_OBJECT);
            TagProject::addTagSet<OccupancyTagSet>(dbId, 30, {300, 301});
            TagProject::addTagSet<EmergencyTagSet>(dbId, 31, {310, 311});
            TagProject::addTagSet<CustomTagSet>(dbId, 32, {320, 321});
            transaction.commit();
        }
        Archive::EditTransaction transaction(dbId);
        Archive::editObject<IntegrationPropertyLibrary>(IntegrationPropertyLibrary::fixedId, dbId)
            ->rebuild(dbId);
        transaction.commit();

        models = std::make_unique<IntegrationBindingEditorModels>(engine->flavour());
        for (QAbstractItemModel* model :
             {static_cast<QAbstractItemModel*>(models->propertyModel()),
              static_cast<QAbstractItemModel*>(models->providerModel()),
              static_cast<QAbstractItemModel*>(models->instanceModel())})
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                model, QAbstractItemModelTester::FailureReportingMode::Fatal));
        QObject::connect(models.get(), &IntegrationBindingEditorModels::accessorChanged,
                         [this](IntegrationPropertyAccessor a) {
                             heard << QStringLiteral("accessor %1").arg(a);
                         });
        QObject::connect(models.get(), &IntegrationBindingEditorModels::propertyIdChanged,
                         [this](const QUuid& kind) {
                             heard << QStringLiteral("kind ") + integrationNameOf(kind);
                         });
    }
    void TearDown() override
    {
        testers.clear();
        models.reset();
        InteractionsProjectTest::TearDown();
    }

    static QString integrationNameOf(const QUuid& kind)
    {
        return kind == TessaroIntegration::ActiveTag    ? QStringLiteral("ActiveTag")
               : kind == TessaroIntegration::PushButton ? QStringLiteral("PushButton")
                                                        : kind.toString();
    }

    std::set<QUuid> kinds() const
    {
        std::set<QUuid> found;
        auto* model = models->propertyModel();
        for (int row = 0; row < model->rowCount(); ++row)
            found.insert(model->index(row, 0).data(IntegrationPropertyModel::KindRole).toUuid());
        return found;
    }
    std::vector<Provider> providers() const
    {
        std::vector<Provider> found;
        auto* model = models->providerModel();
        for (int row = 0; row < model->rowCount(); ++row)
            found.push_back(model->index(row, 0).data(Qt::UserRole).value<Provider>());
        return found;
    }

    std::unique_ptr<IntegrationBindingEditorModels> models;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    QStringList heard;
};

TEST_F(IntegrationBindingEditorModelsTest, TheAccessorListsThatEndsKindsAndRecomputesTheRest)
{
    EXPECT_TRUE(kinds().count(TessaroIntegration::PushButton));
    models->setPropertyId(TessaroIntegration::PushButton);
    const std::vector<Provider> inputs = providers();
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(models->providerModel()->index(0, 0).data().toString(), "Tessaro Control");
    models->setProvider(inputs[0]);
    EXPECT_GT(models->instanceModel()->rowCount(), 0);

    heard.clear();
    models->setAccessor(IntegrationSinkList);
    EXPECT_EQ(heard, QStringList{"accessor 1"});
    // Push buttons are inputs only.
    EXPECT_FALSE(kinds().count(TessaroIntegration::PushButton));
    EXPECT_TRUE(kinds().count(TessaroIntegration::ActiveScene));
    EXPECT_TRUE(providers().empty());
    EXPECT_EQ(models->instanceModel()->rowCount(), 0);
    models->setAccessor(IntegrationSinkList);
    EXPECT_EQ(heard.size(), 1);
}

TEST_F(IntegrationBindingEditorModelsTest, ActiveTagOutputsAreOnePerSetThatIsNotEmergency)
{
    models->setAccessor(IntegrationSinkList);
    heard.clear();
    models->setPropertyId(TessaroIntegration::ActiveTag);
    EXPECT_EQ(heard, QStringList{"kind ActiveTag"});
    const std::vector<Provider> sets = providers();
    EXPECT_NE(std::find(sets.begin(), sets.end(), Provider{46, 30}), sets.end());
    EXPECT_NE(std::find(sets.begin(), sets.end(), Provider{46, 32}), sets.end());
    EXPECT_EQ(std::find(sets.begin(), sets.end(), Provider{46, 31}), sets.end());
    EXPECT_FALSE(models->uniqueProvider().second);
    EXPECT_FALSE(models->uniqueKey().second);
    EXPECT_EQ(
        models->providerModel()
            ->index(int(std::find(sets.begin(), sets.end(), Provider{46, 30}) - sets.begin()), 0)
            .data()
            .toString(),
        "Set 30");

    for (const Provider& set : sets) {
        heard.clear();
        models->setProvider(set);
        EXPECT_EQ(heard, QStringList{"kind ActiveTag"});
        const auto key = models->uniqueKey();
        ASSERT_TRUE(key.second);
        EXPECT_EQ(key.first,
                  IntegrationPropertyKey(TessaroIntegration::ActiveTag, 46, set.objectId, 0));
    }
    heard.clear();
    models->setProvider(sets.back());
    EXPECT_TRUE(heard.isEmpty());

    models->setProvider({0, 0});
    EXPECT_EQ(models->instanceModel()->rowCount(), 0);
    EXPECT_FALSE(models->uniqueKey().second);
}

TEST_F(IntegrationBindingEditorModelsTest, AnUnknownKindListsNothing)
{
    models->setPropertyId(QUuid::createUuid());
    EXPECT_TRUE(providers().empty());
    models->setProvider({46, 30});
    EXPECT_EQ(models->instanceModel()->rowCount(), 0);
    EXPECT_FALSE(models->propertyModel()->index(999, 0).data().isValid());
}

} // namespace
