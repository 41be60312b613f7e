// Integration bindings: the keys' predicates, the problem flags for every rule, the endpoint
// setters that drop the transform, and the stored form with the transform in its slot.
#include "../model_stream_support.h"
#include "integration_test_properties.h"

#include "model/integrations/flip_bool_transform_definition.h"
#include "model/integrations/fraction_pair_transform_definition.h"
#include "model/integrations/integration_binding.h"
#include "model/integrations/scene_number_transform_definition.h"

#include <memory>

using namespace ModelTest;
using namespace IntegrationTest;

namespace {

// Typed arrays of endpoint providers.
constexpr std::uint32_t spaceArray = 45;
constexpr std::uint32_t tagSetArray = 46;
constexpr std::uint32_t controllerArray = 19;

IntegrationBinding
binding(const IntegrationPropertyKey& source, const IntegrationPropertyKey& sink,
        std::shared_ptr<const IntegrationTransformDefinition> transform = nullptr)
{
    IntegrationBinding result;
    result.setSource(source);
    result.setSink(sink);
    result.setTransform(std::move(transform));
    return result;
}

std::shared_ptr<const IntegrationTransformDefinition> onOffToLevel()
{
    return std::make_shared<FractionPairTransformDefinition>();
}

std::shared_ptr<const IntegrationTransformDefinition> onOffToOnOff()
{
    return std::make_shared<FlipBoolTransformDefinition>();
}

} // namespace

TEST(IntegrationPropertyKeyTest, CompleteEmptyAndSameProvider)
{
    const IntegrationPropertyKey empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.isComplete());
    EXPECT_EQ(empty.index, 0u);

    const IntegrationPropertyKey input(buttonProperty, controllerArray, 2, 4);
    EXPECT_TRUE(input.isComplete());
    EXPECT_FALSE(input.isEmpty());
    EXPECT_FALSE(IntegrationPropertyKey(buttonProperty, 0xFFFFFFFFu, 2).isComplete());
    EXPECT_FALSE(IntegrationPropertyKey(buttonProperty, controllerArray, 0xFFFFFFFFu).isComplete());
    EXPECT_FALSE(IntegrationPropertyKey(QUuid(), controllerArray, 2).isComplete());
    EXPECT_TRUE(
        IntegrationPropertyKey(buttonProperty, controllerArray, 2, 0xFFFFFFFFu).isComplete());
    EXPECT_FALSE(IntegrationPropertyKey(buttonProperty, 0xFFFFFFFFu, 0xFFFFFFFFu).isEmpty());

    const IntegrationPropertyKey otherInput(buttonProperty, controllerArray, 2, 5);
    EXPECT_NE(input, otherInput);
    EXPECT_TRUE(input.sameProvider(otherInput));
    EXPECT_TRUE(input.sameProvider(IntegrationPropertyKey(levelProperty, controllerArray, 2)));
    EXPECT_FALSE(input.sameProvider(IntegrationPropertyKey(buttonProperty, controllerArray, 3)));
    EXPECT_TRUE(input < otherInput);
    EXPECT_FALSE(otherInput < input);
}

TEST(IntegrationPropertyKeyTest, StoredInsideBlock521)
{
    const IntegrationPropertyKey key(activeTagProperty, tagSetArray, 12, 3);
    const QByteArray expected =
        Bytes().tag(521).uuid(activeTagProperty).u32(tagSetArray).u32(12).u32(3).bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { Archive::writeValue(out, key); }), expected);
    EXPECT_EQ(binaryRoundTrip(key), key);
}

TEST(IntegrationBindingTest, ProblemsOfEveryRule)
{
    const IntegrationPropertyKey sceneOfSpace1(activeSceneProperty, spaceArray, 1);
    const IntegrationPropertyKey sceneOfSpace2(activeSceneProperty, spaceArray, 2);
    const IntegrationPropertyKey tagOfSet1(activeTagProperty, tagSetArray, 1);
    const IntegrationPropertyKey tagOfSet2(activeTagProperty, tagSetArray, 2);
    const IntegrationPropertyKey tagOfSet1Index1(activeTagProperty, tagSetArray, 1, 1);
    const IntegrationPropertyKey button(buttonProperty, controllerArray, 0, 1);
    const IntegrationPropertyKey level(levelProperty, spaceArray, 4);
    const IntegrationPropertyKey number1(numberProperty, controllerArray, 0, 1);
    const IntegrationPropertyKey number2(numberProperty, controllerArray, 1, 1);
    const IntegrationPropertyKey unknown1(unknownProperty, controllerArray, 0);
    const IntegrationPropertyKey unknown2(unknownProperty, controllerArray, 1);
    const IntegrationPropertyKey any(anyProperty, controllerArray, 0);
    const IntegrationPropertyKey noObject(buttonProperty, controllerArray, 0xFFFFFFFFu);

    struct Case
    {
        const char* what;
        IntegrationBinding binding;
        IntegrationBinding::Problems problems;
    };
    const Case cases[] = {
        {"new binding", IntegrationBinding(), 19},
        {"same scene endpoint", binding(sceneOfSpace1, sceneOfSpace1), 16},
        {"same endpoint with a fitting transform", binding(button, button, onOffToOnOff()), 16},
        {"scenes of two spaceArray", binding(sceneOfSpace1, sceneOfSpace2), 32},
        {"tags of two sets", binding(tagOfSet1, tagOfSet2), 32},
        {"tags of one set, other index", binding(tagOfSet1, tagOfSet1Index1), 0},
        {"numbers of two providers", binding(number1, number2), 0},
        {"on/off to level", binding(button, level), 4},
        {"on/off to level through on/off to level", binding(button, level, onOffToLevel()), 0},
        {"on/off to level through on/off to on/off", binding(button, level, onOffToOnOff()), 8},
        {"level to on/off through on/off to level", binding(level, button, onOffToLevel()), 8},
        {"unregistered properties", binding(unknown1, unknown2), 0},
        {"any source through an on/off transform", binding(any, level, onOffToLevel()), 8},
        {"incomplete source", binding(noObject, level), 1 + 4},
        {"incomplete sink", binding(level, IntegrationPropertyKey()), 2 + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.binding.problems(), c.problems);
    }
    EXPECT_EQ(IntegrationBinding::NoInput | IntegrationBinding::NoOutput |
                  IntegrationBinding::SameInputAndOutput,
              19u);
}

TEST(IntegrationBindingTest, IncompleteEndpointDropsTheTransform)
{
    const IntegrationPropertyKey button(buttonProperty, controllerArray, 0, 1);
    const IntegrationPropertyKey level(levelProperty, spaceArray, 4);
    IntegrationBinding fitted = binding(button, level, onOffToLevel());
    ASSERT_TRUE(fitted.transform());

    // A complete sink of another type keeps the transform, which then no longer fits.
    IntegrationBinding retyped = fitted;
    retyped.setSink(IntegrationPropertyKey(numberProperty, spaceArray, 4));
    EXPECT_TRUE(retyped.transform());
    EXPECT_EQ(retyped.problems(), 8u);

    struct Case
    {
        const char* what;
        bool source;
        IntegrationPropertyKey key;
        IntegrationBinding::Problems problems;
    };
    const Case cases[] = {
        {"empty source", true, IntegrationPropertyKey(), 1 + 4},
        {"source without object", true,
         IntegrationPropertyKey(buttonProperty, controllerArray, 0xFFFFFFFFu), 1 + 4},
        {"empty sink", false, IntegrationPropertyKey(), 2 + 4},
        {"sink without array", false, IntegrationPropertyKey(levelProperty, 0xFFFFFFFFu, 4), 2 + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IntegrationBinding edited = fitted;
        if (c.source)
            edited.setSource(c.key);
        else
            edited.setSink(c.key);
        EXPECT_FALSE(edited.transform());
        EXPECT_EQ(c.source ? edited.source() : edited.sink(), c.key);
        EXPECT_EQ(edited.problems(), c.problems);
    }
    // The copies share the definition; dropping it in one leaves the others'.
    EXPECT_TRUE(fitted.transform());
}

TEST(IntegrationBindingTest, StoredFormWithoutTransformIsTheNullBlock)
{
    const IntegrationBinding bound =
        binding(IntegrationPropertyKey(buttonProperty, controllerArray, 0, 2),
                IntegrationPropertyKey(levelProperty, spaceArray, 4));
    const QByteArray expected = Bytes()
                                    .tag(521)
                                    .uuid(buttonProperty)
                                    .u32(controllerArray)
                                    .u32(0)
                                    .u32(2)
                                    .tag(521)
                                    .uuid(levelProperty)
                                    .u32(spaceArray)
                                    .u32(4)
                                    .u32(0)
                                    .tag(18)
                                    .bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { bound.streamOut(out); }), expected);
    IntegrationBinding read = binding({}, {}, onOffToLevel());
    ASSERT_TRUE(readBytes(expected, currentVersion, [&](InStream& in) { read.streamIn(in); }));
    EXPECT_EQ(read.source(), bound.source());
    EXPECT_EQ(read.sink(), bound.sink());
    EXPECT_FALSE(read.transform());
}

TEST(IntegrationBindingTest, StoredFormWithTransformReadsItThroughTheRegistry)
{
    auto numbers = std::make_shared<SceneNumberTransformDefinition>();
    numbers->setNumber(40, 3);
    const IntegrationBinding bound =
        binding(IntegrationPropertyKey(activeSceneProperty, spaceArray, 1),
                IntegrationPropertyKey(numberProperty, controllerArray, 0), numbers);
    EXPECT_EQ(bound.problems(), 0u);
    const QByteArray expected = Bytes()
                                    .tag(521)
                                    .uuid(activeSceneProperty)
                                    .u32(spaceArray)
                                    .u32(1)
                                    .u32(0)
                                    .tag(521)
                                    .uuid(numberProperty)
                                    .u32(controllerArray)
                                    .u32(0)
                                    .u32(0)
                                    .tag(572)
                                    .i32(-2147483647 - 1)
                                    .i32(2147483647)
                                    .block(8, 1)
                                    .u32(40)
                                    .i32(3)
                                    .bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { bound.streamOut(out); }), expected);

    for (const auto& copy : {objectRoundTrip(bound), textRoundTrip(bound)}) {
        const auto* read =
            dynamic_cast<const SceneNumberTransformDefinition*>(copy->transform().get());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->numbers(), numbers->numbers());
        EXPECT_EQ(read->minimum(), numbers->minimum());
        EXPECT_EQ(copy->problems(), 0u);
    }

    std::unique_ptr<IntegrationBinding> clone(bound.clone());
    EXPECT_EQ(clone->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(clone->transform(), bound.transform()); // shared, not copied
    EXPECT_EQ(clone->source(), bound.source());
    EXPECT_EQ(getArrayIdForType<IntegrationBinding>(), 53u);
}

TEST(IntegrationBindingTest, TransformCodesOutsideTheSlotsKindAreRefused)
{
    const QByteArray keys = Bytes()
                                .tag(521)
                                .uuid(QUuid())
                                .u32(0xFFFFFFFFu)
                                .u32(0xFFFFFFFFu)
                                .u32(0)
                                .tag(521)
                                .uuid(QUuid())
                                .u32(0xFFFFFFFFu)
                                .u32(0xFFFFFFFFu)
                                .u32(0)
                                .bytes();
    struct Case
    {
        quint16 code;
        std::string error;
    };
    const Case cases[] = {
        {99, "Bad registry lookup, id 99"},
        {713, "Bad registry lookup, id 713"},
        {180, "Registry code 180 (MediaClip) is not a class of this object slot's kind"},
        {441, "Registry code 441 (UserObjectId) is not a class of this object slot's kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        IntegrationBinding read;
        read.setTransform(onOffToLevel());
        const QByteArray bytes = keys + Bytes().tag(c.code).bytes();
        EXPECT_EQ(errorOf([&] {
                      readBytes(bytes, currentVersion, [&](InStream& in) { read.streamIn(in); });
                  }),
                  c.error);
        EXPECT_TRUE(read.transform()); // unchanged
    }
}
