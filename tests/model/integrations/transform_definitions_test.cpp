// The fourteen transform definitions: their codes, value types and texts, their defaults and
// stored forms byte for byte, their editing operations and the removal of deleted scene and
// tag ids.
#include "../model_stream_support.h"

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

#include "archive/registry.h"

#include <limits>
#include <memory>

using namespace ModelTest;

namespace {

using V = IntegrationValueType;

std::unique_ptr<IntegrationTransformDefinition> madeByCode(int code)
{
    return std::unique_ptr<IntegrationTransformDefinition>(
        static_cast<IntegrationTransformDefinition*>(Archive::Registry::create(code)));
}

QByteArray bytesOf(const IntegrationTransformDefinition& definition)
{
    return writeBytes([&](OutStream& out) { definition.streamOut(out); });
}

// The definition written and read back into a new one of its class (made by its code).
std::unique_ptr<IntegrationTransformDefinition>
roundTrip(const IntegrationTransformDefinition& definition)
{
    std::unique_ptr<IntegrationTransformDefinition> copy = madeByCode(definition.typeCode());
    EXPECT_TRUE(
        readBytes(bytesOf(definition), currentVersion, [&](InStream& in) { copy->streamIn(in); }));
    return copy;
}

bitvector idSet(std::initializer_list<std::uint32_t> values)
{
    bitvector set(64);
    for (std::uint32_t value : values)
        set.set(value);
    return set;
}

constexpr std::uint32_t noId = 0xFFFFFFFFu;

} // namespace

TEST(TransformDefinitionsTest, CodesTypesTextsAndDefaults)
{
    struct Case
    {
        int code;
        V input;
        V output;
        const char* name;
        const char* description;
        const char* prompt;
        QByteArray defaults;
    };
    const Case cases[] = {
        {691, V::OnOff, V::OnOff, "Flip", "Flip the output", "Edit the Flip properties",
         Bytes().u8(0).bytes()},
        {524, V::OnOff, V::Level, "Toggle", "Toggle between two values",
         "Edit the Toggle properties", Bytes().value(0.0).value(1.0).bytes()},
        {530, V::OnOff, V::Level, "Raise/Lower", "Raise or lower the current level",
         "Edit the Raise/Lower properties", Bytes().value(0.0).bytes()},
        {525, V::Level, V::OnOff, "Threshold", "Test if the level has crossed a threshold",
         "Edit the Threshold properties", Bytes().value(0.5).boolean(true).bytes()},
        {552, V::OnOff, V::Scene, "Advance", "Advance to the next scene",
         "Edit the Advance properties", Bytes().block(6, 0).u8(0).u8(0).bytes()},
        {526, V::Scene, V::OnOff, "Scene match", "Test if the scene is a match",
         "Edit the Scene match properties", Bytes().u32(noId).bytes()},
        {570, V::Number, V::Scene, "Mapping", "Associate numbers with project scenes",
         "Edit scene mapping", Bytes().block(6, 0).bytes()},
        {572, V::Scene, V::Number, "Number", "Assign a number to a scene",
         "Edit the Number properties",
         Bytes().i32(std::numeric_limits<qint32>::min()).i32(2147483647).block(8, 0).bytes()},
        {527, V::OnOff, V::Scene, "Toggle", "Toggle between two scenes",
         "Edit the Toggle properties", Bytes().u32(noId).u32(noId).bytes()},
        {551, V::OnOff, V::Tag, "Advance", "Advance to the next tag", "Edit the Advance properties",
         Bytes().block(6, 0).u8(0).u8(0).bytes()},
        {528, V::Tag, V::OnOff, "Matches", "Test if the tag is a match",
         "Edit the Matches properties", Bytes().u32(noId).bytes()},
        {585, V::Tag, V::Level, "Level", "Get a level for a tag", "Edit the Level properties",
         Bytes().block(8, 0).bytes()},
        {622, V::Number, V::Tag, "Mapping", "Associate numbers with project tags",
         "Edit tag mapping", Bytes().block(6, 0).bytes()},
        {529, V::OnOff, V::Tag, "Toggle", "Toggle between two tags", "Edit the Toggle properties",
         Bytes().u32(noId).u32(noId).bytes()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const std::unique_ptr<IntegrationTransformDefinition> made = madeByCode(c.code);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->typeCode(), c.code);
        EXPECT_EQ(made->inputType(), c.input);
        EXPECT_EQ(made->outputType(), c.output);
        const IntegrationTransformDefinition::MetaData& meta = made->classMetaData();
        EXPECT_EQ(meta.inputType, c.input);
        EXPECT_EQ(meta.getName(), QString::fromLatin1(c.name));
        EXPECT_EQ(meta.getDescription(), QString::fromLatin1(c.description));
        EXPECT_EQ(meta.getEditPrompt(), QString::fromLatin1(c.prompt));
        EXPECT_EQ(bytesOf(*made), c.defaults);
        EXPECT_EQ(Archive::Registry::rootOf(c.code),
                  Archive::RegistryRoot::IntegrationTransformDefinition);

        const std::shared_ptr<IntegrationTransformDefinition> clone = made->clone();
        EXPECT_EQ(clone->typeCode(), c.code);
        EXPECT_EQ(&clone->classMetaData(), &made->classMetaData());
        EXPECT_EQ(bytesOf(*clone), c.defaults);
        EXPECT_EQ(bytesOf(*roundTrip(*made)), c.defaults);
    }
    EXPECT_EQ(&FlipBoolTransformDefinition().classMetaData(),
              &FlipBoolTransformDefinition::metaData);
}

TEST(TransformDefinitionsTest, FieldsStreamInOrderAndRoundTrip)
{
    FlipBoolTransformDefinition flip;
    flip.setTrigger(FlipBoolTransformDefinition::Trigger::Any);
    EXPECT_EQ(bytesOf(flip), Bytes().u8(2).bytes());

    FractionPairTransformDefinition pair;
    pair.setOffLevel(std::numeric_limits<double>::lowest());
    pair.setOnLevel(0.25);
    EXPECT_EQ(bytesOf(pair),
              Bytes().value(std::numeric_limits<double>::lowest()).value(0.25).bytes());
    EXPECT_EQ(bytesOf(*roundTrip(pair)), bytesOf(pair));

    FractionThresholdTransformDefinition threshold;
    threshold.setThreshold(0.75);
    threshold.setAbove(false);
    EXPECT_EQ(bytesOf(threshold), Bytes().value(0.75).boolean(false).bytes());

    SceneAdvanceTransformDefinition advance;
    advance.setScenes({4, 2});
    advance.setContent(SceneAdvanceTransformDefinition::Content::Custom);
    advance.setMode(SceneAdvanceTransformDefinition::Mode::Random);
    EXPECT_EQ(bytesOf(advance), Bytes().block(6, 2).u32(4).u32(2).u8(2).u8(1).bytes());
    EXPECT_EQ(bytesOf(*roundTrip(advance)), bytesOf(advance));

    TagFractionTransformDefinition levels;
    levels.setLevel(9, 0.5);
    levels.setLevel(3, 1.5); // no range check
    EXPECT_EQ(bytesOf(levels), Bytes().block(8, 2).u32(3).value(1.5).u32(9).value(0.5).bytes());
    EXPECT_EQ(levels.level(3), std::optional<double>(1.5));
    levels.clearLevel(3);
    EXPECT_FALSE(levels.level(3).has_value());

    TagPairTransformDefinition tags;
    tags.setOffTag(5);
    tags.setOnTag(6);
    EXPECT_EQ(bytesOf(tags), Bytes().u32(5).u32(6).bytes());
    const auto text = textRoundTrip(tags);
    EXPECT_EQ(text->offTag(), 5u);
    EXPECT_EQ(text->onTag(), 6u);
}

TEST(TransformDefinitionsTest, TagAdvanceContentOtherThanZeroActsAsCustom)
{
    TagAdvanceTransformDefinition advance;
    const QByteArray stored = Bytes().block(6, 1).u32(8).u8(2).u8(0).bytes();
    ASSERT_TRUE(readBytes(stored, currentVersion, [&](InStream& in) { advance.streamIn(in); }));
    EXPECT_EQ(advance.content(), TagAdvanceTransformDefinition::Content::Custom);
    EXPECT_EQ(advance.storedContent(), 2);
    EXPECT_EQ(bytesOf(advance), stored);
    EXPECT_EQ(advance.tags(), (std::vector<std::uint32_t>{8}));
}

TEST(TransformDefinitionsTest, LookupResizeAndEntries)
{
    SceneLookupTransformDefinition lookup;
    lookup.resize(16);
    EXPECT_EQ(lookup.scenes(), std::vector<std::uint32_t>(16, noId));
    lookup.setEntry(0, 7);
    lookup.setEntry(16, 9);
    lookup.resize(2);
    EXPECT_EQ(lookup.scenes(), (std::vector<std::uint32_t>{7, noId}));

    TagLookupTransformDefinition tags;
    tags.setEntry(0, 1); // outside an empty list
    EXPECT_TRUE(tags.tags().empty());
}

TEST(TransformDefinitionsTest, SceneNumbersStayWithinTheRange)
{
    SceneNumberTransformDefinition numbers;
    numbers.setNumber(40, 3);
    numbers.setNumber(41, 20);
    numbers.setNumber(42, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(numbers.numbers().size(), 3u);
    numbers.clearNumber(42);
    numbers.setRange(5, 4); // maximum below minimum: nothing
    EXPECT_EQ(numbers.minimum(), std::numeric_limits<std::int32_t>::min());
    numbers.setRange(0, 15);
    EXPECT_EQ(numbers.numbers(), (std::map<std::uint32_t, std::int32_t>{{40, 3}}));
    EXPECT_EQ(numbers.minimum(), 0);
    EXPECT_EQ(numbers.maximum(), 15);
    numbers.setNumber(41, 16);
    EXPECT_FALSE(numbers.number(41).has_value());
    numbers.setNumber(41, 15);
    EXPECT_EQ(numbers.number(41), std::optional<std::int32_t>(15));
}

TEST(TransformDefinitionsTest, ReferencesToDeletedScenesAndTags)
{
    const bitvector seven = idSet({7});

    SceneLookupTransformDefinition lookup;
    lookup.resize(3);
    lookup.setEntry(0, 3);
    lookup.setEntry(1, 7);
    lookup.setEntry(2, 9);
    EXPECT_TRUE(lookup.referencesAny(seven));
    lookup.removeReferences(seven);
    EXPECT_EQ(lookup.scenes(), (std::vector<std::uint32_t>{3, 9}));
    EXPECT_FALSE(lookup.referencesAny(seven));

    ScenePairTransformDefinition pair;
    pair.setOffScene(7);
    pair.setOnScene(7);
    EXPECT_TRUE(pair.referencesAny(seven));
    pair.removeReferences(seven);
    EXPECT_EQ(pair.offScene(), noId);
    EXPECT_EQ(pair.onScene(), noId);
    // No object is never in a set, however large.
    EXPECT_FALSE(pair.referencesAny(idSet({})));

    SceneEqualityTransformDefinition equality;
    equality.setScene(7);
    equality.removeReferences(idSet({3}));
    EXPECT_EQ(equality.scene(), 7u);
    equality.removeReferences(seven);
    EXPECT_EQ(equality.scene(), noId);

    SceneAdvanceTransformDefinition advance;
    advance.setScenes({7, 1, 7, 2});
    advance.removeReferences(seven);
    EXPECT_EQ(advance.scenes(), (std::vector<std::uint32_t>{1, 2}));

    SceneNumberTransformDefinition numbers;
    numbers.setNumber(7, 1);
    numbers.setNumber(8, 2);
    EXPECT_TRUE(numbers.referencesAny(seven));
    numbers.removeReferences(seven);
    EXPECT_EQ(numbers.numbers(), (std::map<std::uint32_t, std::int32_t>{{8, 2}}));

    TagFractionTransformDefinition levels;
    levels.setLevel(7, 0.1);
    levels.removeReferences(seven);
    EXPECT_TRUE(levels.levels().empty());

    TagEqualityTransformDefinition tag;
    tag.setTag(100); // beyond the set's size: not in it
    EXPECT_FALSE(tag.referencesAny(seven));

    TagAdvanceTransformDefinition tags;
    tags.setTags({7});
    EXPECT_TRUE(tags.referencesAny(seven));
    TagLookupTransformDefinition tagLookup;
    tagLookup.resize(1);
    tagLookup.setEntry(0, 7);
    tagLookup.removeReferences(seven);
    EXPECT_TRUE(tagLookup.tags().empty());
    TagPairTransformDefinition tagPair;
    tagPair.setOnTag(7);
    tagPair.removeReferences(seven);
    EXPECT_EQ(tagPair.onTag(), noId);
}

TEST(TransformDefinitionsTest, RepeatedMapKeyKeepsTheLastValueAndShortListsAreRefused)
{
    SceneNumberTransformDefinition numbers;
    const QByteArray repeated =
        Bytes().i32(0).i32(15).block(8, 2).u32(4).i32(1).u32(4).i32(2).bytes();
    ASSERT_TRUE(readBytes(repeated, currentVersion, [&](InStream& in) { numbers.streamIn(in); }));
    EXPECT_EQ(numbers.number(4), std::optional<std::int32_t>(2));

    SceneLookupTransformDefinition lookup;
    lookup.resize(1);
    const QByteArray claimed = Bytes().block(6, 0x7FFFFFFF).u32(1).bytes();
    EXPECT_EQ(errorOf([&] {
                  readBytes(claimed, currentVersion, [&](InStream& in) { lookup.streamIn(in); });
              }),
              "Error reading from file");
    EXPECT_EQ(lookup.scenes().size(), 1u);
}

TEST(TransformDefinitionsTest, EnumerationsAreQtMetaTypes)
{
    for (const char* name :
         {"FlipBoolTransformDefinition::Trigger", "SceneAdvanceTransformDefinition::Content",
          "SceneAdvanceTransformDefinition::Mode", "TagAdvanceTransformDefinition::Content",
          "TagAdvanceTransformDefinition::Mode"})
        EXPECT_NE(QMetaType::type(name), 0) << name;
}
