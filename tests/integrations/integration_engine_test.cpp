// The interaction engine over fake endpoints and the bindings of a real object database: which
// bindings connect, in which order their targets run, and what a tick delivers and logs.
#include "integration_test_support.h"

#include "integrations/integration_engine.h"
#include "integrations/transforms/integration_transform.h"

#include "model/integrations/fraction_raise_lower_transform_definition.h"
#include "model/integrations/integration_binding.h"
#include "model/integrations/tessaro_integration.h"

#include "support/array_table_database.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using IntegrationTest::FakeSink;
using IntegrationTest::FakeSource;
using IntegrationTest::IntegrationLogCapture;

// A definition class that no runtime transform is registered for.
class UnknownTransformDefinition : public IntegrationTransformDefinition
{
public:
    static QString text() { return QStringLiteral("Unknown"); }
    static const MetaData metaData;

    UnknownTransformDefinition() : IntegrationTransformDefinition(&metaData) {}
    void streamIn(InStream&) override {}
    void streamOut(OutStream&) const override {}
    int typeCode() const override { return 0; }
    std::shared_ptr<IntegrationTransformDefinition> clone() const override
    {
        return std::make_shared<UnknownTransformDefinition>();
    }
};

const IntegrationTransformDefinition::MetaData UnknownTransformDefinition::metaData = {
    IntegrationValueType::Level, IntegrationValueType::Level, &UnknownTransformDefinition::text,
    &UnknownTransformDefinition::text, &UnknownTransformDefinition::text};

IntegrationPropertyKey master(std::uint32_t space)
{
    return {TessaroIntegration::IntensityMaster, 45, space, 0};
}

Archive::ObjectPtr<IntegrationBinding>
binding(std::uint32_t from, std::uint32_t to,
        std::shared_ptr<const IntegrationTransformDefinition> transform = nullptr)
{
    auto made = Archive::ObjectPtr<IntegrationBinding>::create();
    made->setSource(master(from));
    made->setSink(master(to));
    made->setTransform(std::move(transform));
    return made;
}

class IntegrationEngineTest : public ArrayTableDatabaseTest
{
protected:
    IntegrationEngineTest() : ArrayTableDatabaseTest(definitions(), QStringLiteral("bindings")) {}

    static const Archive::ArrayDefinition* definitions()
    {
        static const Archive::ArrayDefinition arrays[] = {
            {0, 0xBFFFFFFFu, QStringLiteral("misc"), 23},
            {53, 0xBFFFFFFFu, QStringLiteral("integration_binding"), 1000},
            {-1, 0, QString(), 0}};
        return arrays;
    }

    void SetUp() override
    {
        ArrayTableDatabaseTest::SetUp();
        for (std::uint32_t space : {1u, 2u, 3u}) {
            sources.push_back(std::make_shared<FakeSource>(master(space)));
            sinks.push_back(std::make_shared<FakeSink>(master(space)));
            engine.addSource(sources.back());
            engine.addSink(sinks.back());
        }
    }

    void commit(Archive::ObjectId id, Archive::ObjectPtr<IntegrationBinding> made)
    {
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(53, id, made, dbId);
        transaction.commit();
    }

    // The binding ids of the targets, connection by connection.
    std::vector<std::vector<Archive::ObjectId>> layout() const
    {
        std::vector<std::vector<Archive::ObjectId>> ids;
        for (const auto& connection : engine.connections()) {
            ids.emplace_back();
            for (const auto& target : connection.targets)
                ids.back().push_back(target.bindingId);
        }
        return ids;
    }

    static Archive::ArrayObjectChange change(Archive::ObjectId id,
                                             std::shared_ptr<Archive::ObjectBase> before,
                                             std::shared_ptr<Archive::ObjectBase> after)
    {
        Archive::ArrayObjectChange entry;
        entry.objectId = id;
        entry.oldVersion.object = std::move(before);
        entry.newVersion.object = std::move(after);
        return entry;
    }

    IntegrationEngine engine;
    std::vector<std::shared_ptr<FakeSource>> sources;
    std::vector<std::shared_ptr<FakeSink>> sinks;
};

TEST_F(IntegrationEngineTest, ASecondEndpointWithARegisteredKeyIsIgnored)
{
    auto second = std::make_shared<FakeSink>(master(2));
    engine.addSink(second);
    engine.addSink(nullptr);
    commit(4, binding(1, 2));
    engine.rebuild();
    sources[0]->set(IntegrationValue::level(0.5));
    engine.tick();
    EXPECT_EQ(sinks[1]->applied.size(), 1u);
    EXPECT_TRUE(second->applied.empty());
    // Unregistering the ignored one leaves the registered one connected.
    engine.removeSink(second);
    EXPECT_EQ(layout(), (std::vector<std::vector<Archive::ObjectId>>{{4}}));
    EXPECT_FALSE(engine.isStale());
}

TEST_F(IntegrationEngineTest, TwoBindingsOfOneSourceDeliverInIdOrderOneLineEach)
{
    IntegrationLogCapture captured;
    commit(7, binding(1, 3));
    commit(5, binding(1, 2));
    engine.rebuild();
    EXPECT_EQ(layout(), (std::vector<std::vector<Archive::ObjectId>>{{5, 7}}));
    EXPECT_EQ(engine.connections().front().targets[0].target, sinks[1]);

    engine.tick();
    EXPECT_TRUE(captured.take().empty());
    sources[0]->set(IntegrationValue::level(0.25));
    engine.tick();
    EXPECT_EQ(sinks[1]->applied, std::vector<IntegrationValue>{IntegrationValue::level(0.25)});
    EXPECT_EQ(sinks[2]->applied, std::vector<IntegrationValue>{IntegrationValue::level(0.25)});
    EXPECT_EQ(captured.take(), (std::vector<std::string>{"Source changed. Sink acts.",
                                                         "Source changed. Sink acts."}));
    engine.tick();
    EXPECT_EQ(sources[0]->taken, 1);
}

TEST_F(IntegrationEngineTest, TwoChangesBetweenTicksDeliverTheLaterOnce)
{
    commit(1, binding(1, 2));
    engine.rebuild();
    sources[0]->set(IntegrationValue::level(0.1));
    sources[0]->set(IntegrationValue::level(0.9));
    engine.tick();
    engine.tick();
    EXPECT_EQ(sinks[1]->applied, std::vector<IntegrationValue>{IntegrationValue::level(0.9)});
}

TEST_F(IntegrationEngineTest, UnusableBindingsStayUnconnectedAndSilent)
{
    IntegrationLogCapture captured;
    auto withProblems = binding(1, 1);
    auto unknownSink = binding(1, 9);
    auto dali = Archive::ObjectPtr<IntegrationBinding>::create();
    dali->setSource({TessaroIntegration::DaliDirectLevel, 12, 0, 3});
    dali->setSink(master(2));
    commit(1, withProblems);
    commit(2, unknownSink);
    commit(3, dali);
    commit(4, binding(2, 3, std::make_shared<UnknownTransformDefinition>()));
    engine.rebuild();
    // The unknown transform class leaves its source's connection without a target.
    EXPECT_EQ(layout(), (std::vector<std::vector<Archive::ObjectId>>{{}}));
    for (const auto& source : sources)
        source->set(IntegrationValue::level(1));
    engine.tick();
    for (const auto& sink : sinks)
        EXPECT_TRUE(sink->applied.empty());
    // A source without targets is taken and writes nothing.
    EXPECT_EQ(sources[1]->taken, 1);
    EXPECT_TRUE(captured.take().empty());
}

TEST_F(IntegrationEngineTest, RemovingAConnectedSinkMarksStaleAndTheNextBatchRebuilds)
{
    commit(1, binding(1, 2));
    commit(2, binding(1, 3));
    // An on/off input raising the master of space 3.
    const IntegrationPropertyKey suppress{TessaroIntegration::SuppressSchedule, 19, 0, 0};
    const auto onOff = std::make_shared<FakeSource>(suppress);
    engine.addSource(onOff);
    auto raise = binding(2, 3, std::make_shared<FractionRaiseLowerTransformDefinition>());
    raise->setSource(suppress);
    commit(3, raise);
    engine.rebuild();
    EXPECT_EQ(layout(), (std::vector<std::vector<Archive::ObjectId>>{{1, 2}, {3}}));
    // The transform's target goes with the sink behind it, and its connection with it.
    engine.removeSink(sinks[2]);
    EXPECT_EQ(layout(), (std::vector<std::vector<Archive::ObjectId>>{{1}}));
    EXPECT_TRUE(engine.isStale());

    engine.addSink(sinks[2]);
    engine.applyBindingChanges({});
    EXPECT_FALSE(engine.isStale());
    EXPECT_EQ(layout(), (std::vector<std::vector<Archive::ObjectId>>{{1, 2}, {3}}));

    engine.removeSource(onOff);
    EXPECT_TRUE(engine.isStale());
    EXPECT_EQ(layout(), (std::vector<std::vector<Archive::ObjectId>>{{1, 2}}));
}

TEST_F(IntegrationEngineTest, AReplacedBindingMovesToTheEndAndADeletedOneGoes)
{
    commit(1, binding(1, 2));
    commit(2, binding(1, 3));
    engine.rebuild();
    const auto first = binding(1, 2);
    engine.applyBindingChanges({change(1, first.slot().object, binding(1, 2).slot().object)});
    EXPECT_EQ(layout(), (std::vector<std::vector<Archive::ObjectId>>{{2, 1}}));
    engine.applyBindingChanges({change(2, binding(1, 3).slot().object, nullptr)});
    EXPECT_EQ(layout(), (std::vector<std::vector<Archive::ObjectId>>{{1}}));
    engine.applyBindingChanges({change(1, first.slot().object, binding(2, 3).slot().object)});
    EXPECT_EQ(layout(), (std::vector<std::vector<Archive::ObjectId>>{{1}}));
    EXPECT_EQ(engine.connections().front().source, sources[1]);
}

TEST_F(IntegrationEngineTest, AFailingEndpointEndsOnlyItsOwnDelivery)
{
    IntegrationLogCapture captured;
    commit(1, binding(1, 2));
    commit(2, binding(1, 3));
    commit(3, binding(2, 3));
    engine.rebuild();
    sinks[1]->throws = true;
    sources[1]->throws = true;
    sources[0]->set(IntegrationValue::level(0.5));
    sources[1]->set(IntegrationValue::level(0.5));
    engine.tick();
    EXPECT_EQ(sinks[2]->applied.size(), 1u);
    EXPECT_EQ(captured.take(),
              (std::vector<std::string>{"Source changed. Interaction failed: sink broke.",
                                        "Source changed. Sink acts.",
                                        "Interaction failed: source broke."}));
}

// The hooks make a space's endpoints for the engine's spaces 0 to 29 only; dropping a space
// unregisters them, which removes what they served.
TEST_F(IntegrationEngineTest, SpaceEndpointsExistForTheEnginesSpacesOnly)
{
    engine.createSpaceEndpoints(29);
    engine.createSpaceEndpoints(30);
    commit(1, binding(29, 1));
    commit(2, binding(30, 1));
    engine.rebuild();
    EXPECT_EQ(layout(), (std::vector<std::vector<Archive::ObjectId>>{{1}}));
    EXPECT_EQ(engine.connections().front().source->key(), master(29));
    engine.destroySpaceEndpoints(29);
    EXPECT_TRUE(engine.connections().empty());
    EXPECT_TRUE(engine.isStale());
}

TEST_F(IntegrationEngineTest, ClearEmptiesEverything)
{
    commit(1, binding(1, 2));
    engine.rebuild();
    engine.clear();
    EXPECT_TRUE(engine.connections().empty());
    engine.rebuild();
    EXPECT_TRUE(engine.connections().empty());
}

} // namespace
