#include "components/lx_engine/playback/dali_play_fix_element.h"
#include "components/lx_engine/playback/playback_engine.h"

#include "model/fixture_model.h"
#include "model/fixture_model_dali_record.h"
#include "model/fixture_model_element.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using Kinds = std::set<std::uint8_t>;

struct ControlCase
{
    Kinds kinds;
    std::uint8_t expected;
};

TEST(DaliPlayFixElementTest, ControlTypeFollowsThePartsKinds)
{
    const std::vector<ControlCase> cases{
        {{0, 4, 5}, DaliPlayFixElement::ColourTemperatureControl},
        {{0, 1, 6}, DaliPlayFixElement::RgbwafControl},
        {{0, 1, 2, 3}, DaliPlayFixElement::XyColourControl},
        {{0, 23}, DaliPlayFixElement::LevelControl},
        {{23, 24}, DaliPlayFixElement::NoControl},
    };
    for (const ControlCase& c : cases)
        EXPECT_EQ(DaliPlayFixElement::controlTypeOf(c.kinds), c.expected);
}

// The record's parts take the kinds of the unskipped entries in their channel range; an address
// of a one-kind part is a level address of that kind, of a several-kind part one of the part's
// control type, of an unknown part nothing.
TEST(DaliPlayFixElementTest, AddressesTakeTheirPartsControl)
{
    FixtureModelDaliRecord record;
    record.flags = 0x20;
    record.parts = {{7, 1}, {9, 3}, {11, 1}};
    record.parameters = {{0, 0, false}, {1, 1, false}, {2, 2, false}, {3, 3, false}, {4, 4, true}};
    PlaybackEngine engine;
    DaliPlayFixElement element(engine, Archive::ConstObjectPtr<FixtureElement>(), record);

    EXPECT_EQ(element.daliModel.flags, 0x20);
    EXPECT_EQ(element.daliModel.parts.at(9), (Kinds{1, 2, 3}));
    EXPECT_TRUE(element.daliModel.parts.at(11).empty());

    element.addAddress(2, 5, 7);
    element.addAddress(2, 6, 9);
    element.addAddress(2, 7, 11);
    element.addAddress(2, 8, 99);
    ASSERT_EQ(element.daliModel.addresses.size(), 2u);
    const auto& level = element.daliModel.addresses[0];
    EXPECT_EQ(level.controlType, DaliPlayFixElement::LevelControl);
    EXPECT_EQ(level.singleKind, 0);
    const auto& colour = element.daliModel.addresses[1];
    EXPECT_EQ(colour.controlType, DaliPlayFixElement::XyColourControl);
    EXPECT_EQ(colour.singleKind, DaliPlayFixElement::noSingleKind);

    element.removeAddress(2, 5, 7);
    ASSERT_EQ(element.daliModel.addresses.size(), 1u);
    EXPECT_EQ(element.daliModel.addresses.front().address, 6);
}

// A model element gives the record its flags, its patch points as parts and its parameters as
// entries, channel-less ones skipped; an index outside the model gives none.
TEST(DaliPlayFixElementTest, RecordComesFromTheModelElementAtTheDaliIndex)
{
    FixtureModelElement element;
    element.flags = 0x480;
    Parameter level;
    level.patchOffset = 0;
    Parameter virtualCyan;
    virtualCyan.isVirtual = true;
    element.parameters = {{0, level}, {1, virtualCyan}};
    element.patchPoints = {PatchPointData(3, 1)};
    FixtureModel model;
    model.setElements({FixtureModelElement(), element});

    const auto record = daliRecordAt(model, 1);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->flags, 0x480);
    ASSERT_EQ(record->parts.size(), 1u);
    EXPECT_EQ(record->parts[0].key, 3u);
    ASSERT_EQ(record->parameters.size(), 2u);
    EXPECT_FALSE(record->parameters[0].skip);
    EXPECT_TRUE(record->parameters[1].skip);
    EXPECT_FALSE(daliRecordAt(model, 2).has_value());
    EXPECT_FALSE(daliRecordAt(model, -1).has_value());
}

} // namespace
