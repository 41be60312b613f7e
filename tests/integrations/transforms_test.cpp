// The fourteen runtime transforms, each fed one input with the output holding a value, and the
// factory that builds them from their definitions.
#include "integration_test_support.h"

#include "integrations/integration_engine.h"
#include "integrations/transforms/integration_transform.h"
#include "integrations/transforms/scene_advance_transform.h"

#include "model/integrations/flip_bool_transform_definition.h"
#include "model/integrations/fraction_pair_transform_definition.h"
#include "model/integrations/fraction_raise_lower_transform_definition.h"
#include "model/integrations/fraction_threshold_transform_definition.h"
#include "model/integrations/scene_advance_transform_definition.h"
#include "model/integrations/scene_equality_transform_definition.h"
#include "model/integrations/scene_lookup_transform_definition.h"
#include "model/integrations/scene_number_transform_definition.h"
#include "model/integrations/scene_pair_transform_definition.h"
#include "model/integrations/tag_advance_transform_definition.h"
#include "model/integrations/tag_equality_transform_definition.h"
#include "model/integrations/tag_fraction_transform_definition.h"
#include "model/integrations/tag_lookup_transform_definition.h"
#include "model/integrations/tag_pair_transform_definition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

using IntegrationTest::FakeSink;
using V = IntegrationValue;

constexpr std::uint32_t none = 0xFFFFFFFFu;

struct TransformCase
{
    const char* name;
    std::function<std::shared_ptr<IntegrationTransformDefinition>()> definition;
    V current; // what the output holds
    V input;
    V expected;            // what reaches the output
    QStringList sentences; // of the transform, after the output's own "Sink holds."
};

template <class D>
std::function<std::shared_ptr<IntegrationTransformDefinition>()>
make(std::function<void(D&)> configure = {})
{
    return [configure] {
        auto definition = std::make_shared<D>();
        if (configure)
            configure(*definition);
        return definition;
    };
}

std::shared_ptr<IntegrationTransformDefinition> sceneLookup(std::vector<std::uint32_t> scenes)
{
    auto definition = std::make_shared<SceneLookupTransformDefinition>();
    definition->resize(std::uint32_t(scenes.size()));
    for (std::uint32_t at = 0; at < scenes.size(); ++at)
        definition->setEntry(at, scenes[at]);
    return definition;
}

const QString holds = QStringLiteral("Sink holds.");

std::vector<TransformCase> transformCases()
{
    using Flip = FlipBoolTransformDefinition;
    using Advance = SceneAdvanceTransformDefinition;
    const auto sequential = [](std::vector<std::uint32_t> ids) {
        return make<Advance>([ids](Advance& d) {
            d.setContent(Advance::Content::Custom);
            d.setScenes(ids);
        });
    };
    return {
        {"flip on, output on",
         make<Flip>(),
         V::onOff(true),
         V::onOff(true),
         V::onOff(false),
         {holds}},
        {"flip on, input off", make<Flip>(), V::onOff(true), V::onOff(false), V(), {}},
        {"flip any, input off",
         make<Flip>([](Flip& d) { d.setTrigger(Flip::Trigger::Any); }),
         V::onOff(false),
         V::onOff(false),
         V::onOff(true),
         {holds}},
        {"flip, output holds none", make<Flip>(), V(), V::onOff(true), V(), {holds}},
        {"flip, level input", make<Flip>(), V::onOff(true), V::level(1), V(), {}},
        {"toggle off lowest",
         make<FractionPairTransformDefinition>([](auto& d) {
             d.setOffLevel(std::numeric_limits<double>::lowest());
             d.setOnLevel(0.7);
         }),
         V(),
         V::onOff(false),
         V(),
         {}},
        {"toggle on",
         make<FractionPairTransformDefinition>([](auto& d) { d.setOnLevel(0.7); }),
         V(),
         V::onOff(true),
         V::level(0.7),
         {}},
        {"raise 0.1 at 0.95",
         make<FractionRaiseLowerTransformDefinition>([](auto& d) { d.setStep(0.1); }),
         V::level(0.95),
         V::onOff(true),
         V::level(1.0),
         {holds, QStringLiteral("Raise 95% by 10%.")}},
        {"lower 0.25 at 0.1",
         make<FractionRaiseLowerTransformDefinition>([](auto& d) { d.setStep(-0.25); }),
         V::level(0.1),
         V::onOff(true),
         V::level(0.0),
         {holds, QStringLiteral("Lower 10% by 25%.")}},
        {"step 0 at 0.4",
         make<FractionRaiseLowerTransformDefinition>(),
         V::level(0.4),
         V::onOff(true),
         V::level(0.4),
         {holds}},
        {"raise, output not a level",
         make<FractionRaiseLowerTransformDefinition>([](auto& d) { d.setStep(0.1); }),
         V::onOff(true),
         V::onOff(true),
         V(),
         {holds}},
        {"threshold 0.5 at 0.5",
         make<FractionThresholdTransformDefinition>(),
         V(),
         V::level(0.5),
         V::onOff(true),
         {QStringLiteral("The level is above 50%.")}},
        {"threshold 0.5 at 0.49",
         make<FractionThresholdTransformDefinition>(),
         V(),
         V::level(0.49),
         V::onOff(false),
         {QStringLiteral("The level is below 50%.")}},
        {"threshold below, at 0.49",
         make<FractionThresholdTransformDefinition>([](auto& d) { d.setAbove(false); }),
         V(),
         V::level(0.49),
         V::onOff(true),
         {QStringLiteral("The level is below 50%.")}},
        {"threshold NaN",
         make<FractionThresholdTransformDefinition>(),
         V(),
         V::level(std::nan("")),
         V::onOff(false),
         {QStringLiteral("The level is below 50%.")}},
        {"sequential from 8",
         sequential({4, 8, 9}),
         V::objectId(8),
         V::onOff(true),
         V::objectId(9),
         {holds, QStringLiteral("Selecting next scene.")}},
        {"sequential from 9",
         sequential({4, 8, 9}),
         V::objectId(9),
         V::onOff(true),
         V::objectId(4),
         {holds, QStringLiteral("Selecting next scene.")}},
        {"sequential from 7",
         sequential({4, 8, 9}),
         V::objectId(7),
         V::onOff(true),
         V::objectId(4),
         {holds, QStringLiteral("Selecting next scene.")}},
        {"sequential, input off",
         sequential({4, 8, 9}),
         V::objectId(7),
         V::onOff(false),
         V::objectId(none),
         {}},
        {"sequential, one candidate",
         sequential({5}),
         V::objectId(7),
         V::onOff(true),
         V::objectId(5),
         {}},
        {"random from 4",
         make<Advance>([](Advance& d) {
             d.setContent(Advance::Content::Custom);
             d.setMode(Advance::Mode::Random);
             d.setScenes({4, 8});
         }),
         V::objectId(4),
         V::onOff(true),
         V::objectId(8),
         {holds, QStringLiteral("Selecting random scene.")}},
        {"tag sequential",
         make<TagAdvanceTransformDefinition>([](auto& d) {
             d.setContent(TagAdvanceTransformDefinition::Content::Custom);
             d.setTags({20, 21});
         }),
         V::objectId(21),
         V::onOff(true),
         V::objectId(20),
         {holds, QStringLiteral("Selecting next tag.")}},
        {"scene equal",
         make<SceneEqualityTransformDefinition>([](auto& d) { d.setScene(6); }),
         V(),
         V::objectId(6),
         V::onOff(true),
         {QStringLiteral("The scene matches.")}},
        {"scene none never equal",
         make<SceneEqualityTransformDefinition>(),
         V(),
         V::objectId(6),
         V::onOff(false),
         {QStringLiteral("The scene doesn't match.")}},
        {"tag equality, number input",
         make<TagEqualityTransformDefinition>(),
         V(),
         V::number(6),
         V(),
         {}},
        {"lookup 0",
         [] {
             return sceneLookup({3, none, 5});
         },
         V(),
         V::number(0),
         V::objectId(3),
         {}},
        {"lookup 1 unassigned",
         [] {
             return sceneLookup({3, none, 5});
         },
         V(),
         V::number(1),
         V(),
         {QStringLiteral("No scene has been assigned to number 1.")}},
        {"lookup 3 out of bounds",
         [] {
             return sceneLookup({3, none, 5});
         },
         V(),
         V::number(3),
         V(),
         {QStringLiteral("The number 3 is out of bounds of the scene lookup [0, 2].")}},
        {"lookup -1 out of bounds",
         [] {
             return sceneLookup({3, none, 5});
         },
         V(),
         V::number(-1),
         V(),
         {QStringLiteral("The number -1 is out of bounds of the scene lookup [0, 2].")}},
        {"lookup empty",
         [] { return sceneLookup({}); },
         V(),
         V::onOff(true),
         V(),
         {QStringLiteral("The scene lookup is empty.")}},
        {"tag lookup empty",
         make<TagLookupTransformDefinition>(),
         V(),
         V::number(0),
         V(),
         {QStringLiteral("The tag lookup is empty.")}},
        {"scene number 12",
         make<SceneNumberTransformDefinition>([](auto& d) { d.setNumber(12, 4); }),
         V(),
         V::objectId(12),
         V::number(4),
         {}},
        {"scene number of none",
         make<SceneNumberTransformDefinition>([](auto& d) { d.setNumber(12, 4); }),
         V(),
         V::objectId(none),
         V(),
         {}},
        {"number lookup empty",
         make<SceneNumberTransformDefinition>(),
         V(),
         V::objectId(12),
         V(),
         {QStringLiteral("The number lookup is empty.")}},
        {"tag level",
         make<TagFractionTransformDefinition>([](auto& d) { d.setLevel(20, 1.5); }),
         V(),
         V::objectId(20),
         V::level(1.5),
         {}},
        {"level lookup empty",
         make<TagFractionTransformDefinition>(),
         V(),
         V::objectId(20),
         V(),
         {QStringLiteral("The level lookup is empty.")}},
        {"scene pair on",
         make<ScenePairTransformDefinition>([](auto& d) { d.setOnScene(9); }),
         V(),
         V::onOff(true),
         V::objectId(9),
         {}},
        {"scene pair off unset",
         make<ScenePairTransformDefinition>([](auto& d) { d.setOnScene(9); }),
         V(),
         V::onOff(false),
         V(),
         {}},
        {"tag pair off",
         make<TagPairTransformDefinition>([](auto& d) { d.setOffTag(21); }),
         V(),
         V::onOff(false),
         V::objectId(21),
         {}},
    };
}

TEST(RuntimeTransformTest, EachTransformConvertsAndExplains)
{
    IntegrationEngine engine;
    for (const TransformCase& c : transformCases()) {
        SCOPED_TRACE(c.name);
        auto sink = std::make_shared<FakeSink>(IntegrationPropertyKey());
        sink->current = c.current;
        const auto definition = c.definition();
        const std::shared_ptr<IntegrationTransform> transform =
            engine.factory().create(*definition, sink);
        ASSERT_TRUE(transform);
        EXPECT_EQ(transform->next(), sink);
        QStringList log;
        EXPECT_TRUE(transform->currentValue(log).isNone());
        transform->apply(c.input, log);
        ASSERT_EQ(sink->applied.size(), 1u);
        EXPECT_EQ(sink->applied.front(), c.expected);
        // The fake output flushes after acting; what it left describes a delivery without action.
        if (c.expected.isNone())
            EXPECT_EQ(log, c.sentences);
    }
}

// The sentences before the output's action reach the log line it writes.
TEST(RuntimeTransformTest, TheTransformsSentencesPrecedeTheOutputsAction)
{
    IntegrationEngine engine;
    IntegrationTest::IntegrationLogCapture captured;
    auto sink = std::make_shared<FakeSink>(IntegrationPropertyKey());
    sink->current = V::level(0.95);
    FractionRaiseLowerTransformDefinition definition;
    definition.setStep(0.1);
    QStringList log{QStringLiteral("Button pressed.")};
    engine.factory().create(definition, sink)->apply(V::onOff(true), log);
    EXPECT_EQ(captured.take(),
              std::vector<std::string>{"Button pressed. Sink holds. Raise 95% by 10%. Sink acts."});
}

TEST(RuntimeTransformTest, RandomAdvanceAlwaysLeavesTheCurrentCandidate)
{
    SceneAdvanceTransformDefinition definition;
    definition.setContent(SceneAdvanceTransformDefinition::Content::Custom);
    definition.setMode(SceneAdvanceTransformDefinition::Mode::Random);
    definition.setScenes({4, 8, 9});
    auto sink = std::make_shared<FakeSink>(IntegrationPropertyKey());
    SceneAdvanceTransform transform(definition, sink);
    for (int round = 0; round < 200; ++round) {
        sink->current = V::objectId(8);
        QStringList log;
        const V chosen = transform.transform(V::onOff(true), log);
        EXPECT_NE(chosen, V::objectId(8));
        EXPECT_TRUE(chosen == V::objectId(4) || chosen == V::objectId(9));
    }
}

TEST(RuntimeTransformTest, AnUnregisteredDefinitionClassBuildsNothing)
{
    IntegrationTransformFactory empty;
    FlipBoolTransformDefinition definition;
    EXPECT_EQ(empty.create(definition, std::make_shared<FakeSink>(IntegrationPropertyKey())),
              nullptr);
}

} // namespace
