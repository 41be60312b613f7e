// The transform library: the fourteen kinds in their order with their defaults, the kinds
// offered for a pair of value types in name order, and the DALI Scene adjustments.
#include "integrations/integration_transform_library.h"
#include "integrations/integration_transform_library_model.h"
#include "integrations/integration_transform_library_sort_filter_model.h"

#include "model/integrations/integration_binding.h"
#include "model/integrations/scene_lookup_transform_definition.h"
#include "model/integrations/scene_number_transform_definition.h"
#include "model/integrations/tag_lookup_transform_definition.h"
#include "model/integrations/tessaro_integration.h"

#include <QAbstractItemModelTester>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using Type = IntegrationValueType;

class TransformLibraryTest : public ::testing::Test
{
protected:
    TransformLibraryTest() : model(library), filter() { filter.setSourceModel(&model); }

    QStringList offered(Type input, Type output)
    {
        filter.setFilter(input, output);
        QStringList names;
        for (int row = 0; row < filter.rowCount(); ++row) {
            const QModelIndex index = filter.index(row, 0);
            names << QStringLiteral("%1 %2").arg(
                index.data().toString(),
                index.data(IntegrationTransformLibraryModel::TransformIdRole).toString());
        }
        return names;
    }

    IntegrationTransformLibrary library;
    IntegrationTransformLibraryModel model;
    IntegrationTransformLibrarySortFilterModel filter;
};

TEST_F(TransformLibraryTest, CreatesEachKindWithItsDefaultsAndNothingBeyond)
{
    ASSERT_EQ(library.entries().size(), 14u);
    EXPECT_EQ(library.create(14), nullptr);
    EXPECT_EQ(library.create(static_cast<IntegrationTransformId>(-1)), nullptr);
    auto created = library.create(7);
    auto* numbers = dynamic_cast<SceneNumberTransformDefinition*>(created.get());
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(&numbers->classMetaData(), &SceneNumberTransformDefinition::metaData);
    EXPECT_EQ(numbers->minimum(), -2147483647 - 1);
    EXPECT_EQ(numbers->maximum(), 2147483647);
    for (IntegrationTransformId id = 0; id < 14; ++id) {
        auto definition = library.create(id);
        ASSERT_NE(definition, nullptr) << id;
        EXPECT_EQ(definition->inputType(), library.entries()[id].inputType) << id;
        EXPECT_EQ(definition->outputType(), library.entries()[id].outputType) << id;
        EXPECT_EQ(library.entries()[id].factory->name(), definition->classMetaData().getName());
    }
}

TEST_F(TransformLibraryTest, ModelGivesEveryRoleAndNothingElse)
{
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester filterTester(&filter,
                                          QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model.rowCount(), 14);
    const QModelIndex row = model.index(4, 0);
    EXPECT_EQ(row.data().toString(), QStringLiteral("Advance"));
    EXPECT_EQ(row.data(Qt::UserRole + 1).value<unsigned long>(), 4ul);
    EXPECT_EQ(row.data(Qt::UserRole + 2).value<IntegrationValueType>(), Type::OnOff);
    EXPECT_EQ(row.data(Qt::UserRole + 3).value<IntegrationValueType>(), Type::Scene);
    EXPECT_EQ(row.data(Qt::UserRole + 4).toString(), QStringLiteral("Advance to the next scene"));
    EXPECT_FALSE(row.data(Qt::UserRole + 5).isValid());
    EXPECT_FALSE(model.data(QModelIndex()).isValid());
    offered(Type::OnOff, Type::Level);
}

TEST_F(TransformLibraryTest, OffersTheKindsThatFitInNameOrder)
{
    struct Case
    {
        Type input;
        Type output;
        QStringList names;
    };
    const Case cases[] = {
        {Type::Unknown, Type::Unknown, {}},
        {Type::OnOff, Type::Unknown, {}},
        {Type::OnOff, Type::Scene, {"Advance 4", "Toggle 8"}},
        {Type::Number, Type::Scene, {"Mapping 6"}},
        {Type::Level, Type::Level, {}},
        {Type::Tag, Type::OnOff, {"Matches 10"}},
        {Type::Tag, Type::Level, {"Level 11"}},
        {Type::Level, Type::OnOff, {"Threshold 3"}},
        {Type::OnOff, Type::Level, {"Raise/Lower 2", "Toggle 1"}},
        {Type::OnOff, Type::OnOff, {"Flip 0"}},
        {Type::Scene, Type::Scene, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(offered(c.input, c.output), c.names) << int(c.input) << " to " << int(c.output);
    // Back to nothing.
    EXPECT_TRUE(offered(Type::Unknown, Type::Unknown).isEmpty());
}

IntegrationBinding bindingBetween(const QUuid& source, const QUuid& sink)
{
    IntegrationBinding binding;
    binding.setSource(IntegrationPropertyKey(source, 78, 1, 0));
    binding.setSink(IntegrationPropertyKey(sink, 45, 2, 0));
    return binding;
}

TEST_F(TransformLibraryTest, DaliSceneSourceGivesMappingsSixteenEmptyEntries)
{
    const IntegrationBinding binding =
        bindingBetween(TessaroIntegration::DaliScene, TessaroIntegration::ActiveScene);
    auto scenes = library.create(6);
    applyDaliSceneDefaults(binding, scenes.get());
    EXPECT_EQ(static_cast<SceneLookupTransformDefinition&>(*scenes).scenes(),
              std::vector<std::uint32_t>(16, 0xFFFFFFFFu));
    auto tags = library.create(12);
    applyDaliSceneDefaults(binding, tags.get());
    EXPECT_EQ(static_cast<TagLookupTransformDefinition&>(*tags).tags().size(), 16u);
    applyDaliSceneDefaults(binding, nullptr);
}

TEST_F(TransformLibraryTest, DaliSceneSinkLimitsNumbersAndOtherPairsChangeNothing)
{
    auto numbers = library.create(7);
    applyDaliSceneDefaults(
        bindingBetween(TessaroIntegration::ActiveScene, TessaroIntegration::DaliScene),
        numbers.get());
    auto& limited = static_cast<SceneNumberTransformDefinition&>(*numbers);
    EXPECT_EQ(limited.minimum(), 0);
    EXPECT_EQ(limited.maximum(), 15);

    auto untouched = library.create(7);
    auto scenes = library.create(6);
    const IntegrationBinding other =
        bindingBetween(TessaroIntegration::ActiveScene, TessaroIntegration::ActiveScene);
    applyDaliSceneDefaults(other, untouched.get());
    applyDaliSceneDefaults(other, scenes.get());
    EXPECT_EQ(static_cast<SceneNumberTransformDefinition&>(*untouched).maximum(), 2147483647);
    EXPECT_TRUE(static_cast<SceneLookupTransformDefinition&>(*scenes).scenes().empty());
}

} // namespace
