#include "patch_test.h"

#include "appengine/patch_record_lookup.h"

#include "model/object_display_names.h"

namespace PatchTest {

namespace {

using Strings = std::vector<std::string>;

class PatchModelTest : public PatchEngineTest
{
protected:
    // A type of one element under the key, its patch groups named as given.
    void addType(const FixtureModelKey& key, const FixtureModelElement& element,
                 const std::map<std::uint32_t, QString>& groupNames = {})
    {
        Archive::EditTransaction transaction(project->databaseId());
        auto type = Archive::ObjectPtr<FixtureModel>::create();
        type->spec().key = key;
        type->spec().name = QStringLiteral("Type %1").arg(key.modelId());
        type->setElements({element});
        type->setPatchGroupNames(groupNames);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<FixtureModel>(), id, type);
        UsageTracker::addFixtureModel(*Archive::ConstObjectPtr<FixtureModel>::findCurrent(id));
        transaction.commit();
    }
};

TEST_F(PatchModelTest, SelectingTwoUniversesClearsAndReselectingOneShowsIt)
{
    const std::uint32_t first = emptyUniverse();
    const std::uint32_t second = emptyUniverse();
    patchedFixture(8, first, 1);
    selectUniverses({first});
    ASSERT_EQ(model->entries().size(), 1u);
    heard.clear();

    selectUniverses({first, second});
    EXPECT_EQ(heard, (Strings{"universeAboutToChange", "patchChanged", "universeChanged -1"}));
    EXPECT_TRUE(model->entries().empty());
    EXPECT_EQ(model->currentUniverse(), -1);

    heard.clear();
    selectUniverses({second});
    EXPECT_EQ(heard, (Strings{"universeAboutToChange", "patchChanged",
                              "universeChanged " + std::to_string(second)}));
    heard.clear();
    selectUniverses({second});
    EXPECT_TRUE(heard.empty());
}

TEST_F(PatchModelTest, OverlappingPatchesGiveOneEntryTheLower)
{
    const std::uint32_t universe = emptyUniverse();
    const Archive::ObjectId lower = patchedFixture(8, universe, 1);
    patchedFixture(4, universe, 5);
    const Archive::ObjectId after = patchedFixture(3, universe, 9);
    model->setUniverse(universe);
    ASSERT_EQ(model->entries().size(), 2u);
    EXPECT_EQ(model->entries().front().fixtureId, lower);
    EXPECT_EQ(model->entries().front().address, 0);
    EXPECT_EQ(model->entries().front().channelCount, 8u);
    EXPECT_EQ(model->entries().back().fixtureId, after);
    EXPECT_EQ(model->entries().back().address, 8);
    EXPECT_EQ(model->entries().back().index, 1);
    EXPECT_EQ(model->entryAtChannel(7)->fixtureId, lower);
    EXPECT_EQ(model->entryAtChannel(11), model->entries().end());
    // The patch records of the selection: only the lower fixture's own.
    bitvector rows(2);
    rows.set(0);
    const PatchRecordContainer records = model->recordsFor(rows);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records.begin()->fixtureId, lower);
    EXPECT_EQ(model->lowestAddress(rows), 0);
    EXPECT_EQ(model->lowestAddress(bitvector(2)), -1);
}

TEST_F(PatchModelTest, ChannelCountFollowsTheUniverseType)
{
    const std::pair<OutputDriverType, std::uint32_t> cases[] = {
        {OutputDriverType::Dali, 64},         {OutputDriverType::FqwSdi, 1536},
        {OutputDriverType::OrlumeDovrel, 16}, {OutputDriverType::Dmx, 512},
        {OutputDriverType::ArtNet, 512},
    };
    EXPECT_EQ(model->channelCount(), 0u);
    for (const auto& [type, channels] : cases) {
        model->setUniverse(universeOf(type));
        EXPECT_EQ(model->channelCount(), channels) << int(type);
    }
}

TEST_F(PatchModelTest, NewPatchOnTheShownUniverseRebuildsOthersDoNot)
{
    const std::uint32_t shown = emptyUniverse();
    const std::uint32_t other = emptyUniverse();
    model->setUniverse(shown);
    heard.clear();
    patchedFixture(8, other, 1);
    EXPECT_TRUE(heard.empty());
    patchedFixture(8, shown, 17);
    EXPECT_EQ(heard, Strings{"patchChanged"});
    ASSERT_EQ(model->entries().size(), 1u);
    EXPECT_EQ(model->entries().front().address, 16);
}

TEST_F(PatchModelTest, RenameEmitsPatchChangedWithoutRebuild)
{
    const std::uint32_t universe = emptyUniverse();
    const Archive::ObjectId fixture = patchedFixture(8, universe, 1);
    model->setUniverse(universe);
    const PatchModel::Entry* before = &model->entries().front();
    Archive::ArrayTransponder watch(2, project->databaseId());
    watch.callback = [this](const Archive::ArrayChangeSignal& signal) {
        model->onFixturesChanged(signal);
    };
    heard.clear();
    {
        Archive::EditTransaction transaction(project->databaseId());
        Archive::ObjectPtr<Fixture>::edit(fixture)->setUserName(QStringLiteral("Wash"));
        transaction.commit();
    }
    processEvents();
    EXPECT_EQ(heard, Strings{"patchChanged"});
    EXPECT_EQ(&model->entries().front(), before);
    EXPECT_TRUE(model->label(model->entries().front()).contains(QStringLiteral("Wash")));
}

TEST_F(PatchModelTest, RemovedUniverseShowsNoEntries)
{
    const std::uint32_t universe = emptyUniverse();
    patchedFixture(8, universe, 1);
    model->setUniverse(universe);
    {
        Archive::EditTransaction transaction(project->databaseId());
        Archive::removeObject(30, Archive::ConstObjectPtr<Universe>::findCurrent(universe));
        transaction.commit();
    }
    processEvents();
    engine->afterArchiveEdit();
    EXPECT_TRUE(model->entries().empty());
    EXPECT_EQ(model->channelCount(), 0u);
}

TEST_F(PatchModelTest, RecordLookupAnswersTheEntryFixture)
{
    const std::uint32_t universe = emptyUniverse();
    const Archive::ObjectId fixture = patchedFixture(8, universe, 1);
    EXPECT_EQ(enginePatchRecordFixture(*engine, 0), -1);
    model->setUniverse(universe);
    EXPECT_EQ(enginePatchRecordFixture(*engine, 0), std::int64_t(fixture));
    EXPECT_EQ(enginePatchRecordFixture(*engine, 1), -1);
    model->clearUniverse();
    EXPECT_EQ(enginePatchRecordFixture(*engine, 0), -1);
}

TEST_F(PatchModelTest, HighlightSourceRowsAndChannels)
{
    const std::uint32_t universe = emptyUniverse();
    patchedFixture(8, universe, 5);
    model->setUniverse(universe);
    bitvector rows(1);
    rows.set(0);
    model->setSelectedRows(rows);
    EXPECT_EQ(model->selectedRows(), std::vector<int>{0});
    PatchHighlightSource::RowChannels channels;
    ASSERT_TRUE(model->rowChannels(0, channels));
    EXPECT_EQ(channels.firstChannel, 4u);
    EXPECT_EQ(channels.values.size(), 8u);
    EXPECT_FALSE(model->rowChannels(1, channels));
    EXPECT_FALSE(model->rowChannels(-1, channels));
}

TEST_F(PatchModelTest, DefaultValuesFollowTheTypesParametersAndConstants)
{
    const FixtureModelKey key(1, 90, 0);
    {
        FixtureModelElement element;
        element.patchPoints = {PatchPointData(0, 5)};
        Parameter level;
        level.type = Parameter::Ltp8Bit;
        level.patchOffset = 0;
        level.defaultValue = 200;
        Parameter pan;
        pan.type = Parameter::Ltp16Bit;
        pan.patchOffset = 1;
        pan.defaultValue = 0x1234;
        Parameter ghost;
        ghost.type = Parameter::Ltp8Bit;
        ghost.patchOffset = 4;
        ghost.defaultValue = 99;
        ghost.isVirtual = true;
        element.parameters = {{0, level}, {1, pan}, {2, ghost}};
        ConstChanInfo constant;
        constant.channel = 3;
        constant.value = 7;
        element.constants = {constant};
        addType(key, element);
    }
    const std::uint32_t universe = emptyUniverse();
    const Archive::ObjectId fixture = unplacedFixture(key);
    patchAt(fixture, universe, 3);
    engine->afterArchiveEdit();
    model->setUniverse(universe);
    ASSERT_EQ(model->entries().size(), 1u);
    EXPECT_EQ(model->entries().front().defaultValues,
              (std::vector<std::uint8_t>{200, 0x12, 0x34, 7, 0}));
}

TEST_F(PatchModelTest, HighlightedRowsCarryTheTypesHighlightValues)
{
    const FixtureModelKey key(1, 92, 0);
    {
        FixtureModelElement element;
        element.patchPoints = {PatchPointData(0, 4)};
        Parameter level;
        level.type = Parameter::Ltp8Bit;
        level.patchOffset = 0;
        level.defaultValue = 0;
        level.highlightValue = 255;
        Parameter tilt;
        tilt.type = Parameter::Ltp16Bit;
        tilt.patchOffset = 1;
        tilt.highlightValue = 0xFFFF;
        element.parameters = {{0, level}, {9, tilt}};
        ConstChanInfo constant;
        constant.channel = 3;
        constant.value = 7;
        element.constants = {constant};
        addType(key, element);
    }
    const std::uint32_t universe = emptyUniverse();
    const Archive::ObjectId fixture = unplacedFixture(key);
    patchAt(fixture, universe, 29);
    engine->afterArchiveEdit();
    model->setUniverse(universe);
    PatchHighlightSource::RowChannels channels;
    ASSERT_TRUE(model->rowChannels(0, channels));
    EXPECT_EQ(channels.firstChannel, 29u);
    EXPECT_EQ(channels.values, (std::vector<std::uint8_t>{255, 0xFF, 0xFF, 7}));
}

TEST_F(PatchModelTest, TwoPatchPointsGiveTwoLabelledEntries)
{
    const FixtureModelKey key(1, 91, 0);
    FixtureModelElement element;
    element.patchPoints = {PatchPointData(0, 3), PatchPointData(1, 2)};
    addType(key, element, {{0, QStringLiteral("Point A")}});
    const std::uint32_t universe = emptyUniverse();
    const Archive::ObjectId fixture = unplacedFixture(key);
    const Archive::ObjectId single = patchedFixture(4, universe, 20);
    {
        Archive::EditTransaction transaction(project->databaseId());
        PatchRecordContainer records;
        records.addFixturePatch(fixture, 0, universe, 1);
        records.addFixturePatch(fixture, 1, universe, 10);
        TimelineBuilder::OperationsMap rebuilds;
        PendaxOperations::patchFixtures(records, nullptr, rebuilds);
        transaction.commit();
    }
    processEvents();
    engine->afterArchiveEdit();
    model->setUniverse(universe);
    ASSERT_EQ(model->entries().size(), 3u);
    const QString name = fixtureDisplayName(fixture);
    auto entry = model->entries().begin();
    EXPECT_EQ(entry->channelCount, 3u);
    EXPECT_EQ(model->label(*entry), name + QStringLiteral(" (Point A)"));
    ++entry;
    EXPECT_EQ(entry->channelCount, 2u);
    EXPECT_EQ(model->label(*entry), name + QStringLiteral(" (Unknown)"));
    ++entry;
    EXPECT_EQ(model->label(*entry), fixtureDisplayName(single));
}

} // namespace

} // namespace PatchTest
