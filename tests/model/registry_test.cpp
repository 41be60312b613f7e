#include "model_stream_support.h"

#include "model/dali_fixture_properties.h"
#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_model.h"
#include "model/function.h"
#include "model/legacy_streamed_data.h"

#include "scheduling/user_object_id.h"

#include "archive/model_registry.h"
#include "archive/object_base.h"
#include "archive/registry.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

template <class T> std::unique_ptr<T> made(int code)
{
    return std::unique_ptr<T>(static_cast<T*>(Archive::Registry::create(code)));
}

} // namespace

TEST(ModelRegistryTest, ObjectClassesCreateTypeAndClone)
{
    for (int code : {120, 123, 125, 230}) {
        const std::unique_ptr<Archive::ObjectBase> object = Archive::Registry::createObject(code);
        ASSERT_NE(object, nullptr) << code;
        EXPECT_EQ(object->typeCode(), code);
        EXPECT_EQ(object->id, Archive::INVALID_OBJECT);
        object->id = 5;
        const std::unique_ptr<Archive::ObjectBase> copy(object->clone());
        ASSERT_NE(copy, nullptr) << code;
        EXPECT_EQ(copy->typeCode(), code);
        EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    }
    EXPECT_EQ(Archive::Registry::nameOf(120), QStringLiteral("Fixture"));
    EXPECT_EQ(getArrayIdForType<Fixture>(), 2u);
    EXPECT_EQ(getArrayIdForType<FixtureElement>(), 3u);
    EXPECT_EQ(getArrayIdForType<FixtureModel>(), 34u);
}

TEST(ModelRegistryTest, ValueRecordsCreateWithTheirDefaults)
{
    EXPECT_EQ(made<RangeMode>(112)->bits, 0);
    EXPECT_EQ(made<ParamRange>(113)->from, 0xFFFF);
    EXPECT_EQ(made<Parameter>(114)->type, 0xFF);
    EXPECT_EQ(made<ConstChanInfo>(115)->channel, 0);
    EXPECT_EQ(made<PatchPointData>(116)->group, 256);
    EXPECT_FALSE(made<FixtureModelSpec>(121)->key.isValid());
    EXPECT_EQ(made<PatchMapEntry>(124)->position, 0xFFFF);
    EXPECT_TRUE(made<LegacyStreamedData>(129)->daliFixtures.empty());
    EXPECT_EQ(made<FixtureModelElement>(130)->tiltRange, 220);
    EXPECT_EQ(made<DaliFixtureProperties>(199)->maximumLevel, 254);
    EXPECT_EQ(made<HueTable>(270)->steps.size(), 2048u);
    EXPECT_EQ(made<RdmKey>(297)->mode, 255);
    EXPECT_EQ(made<DuplicateChanInfo>(299)->source, 0);
    EXPECT_EQ(made<FixtureModelKey>(421)->value(), 0xFFFFFFFFu);
    EXPECT_EQ(made<UserObjectId>(441)->number(), 0u);
}

TEST(ModelRegistryTest, ClonesAreDeep)
{
    FixtureModel model;
    FixtureModelElement element;
    element.parameters[0].ranges.emplace_back(0, 255);
    model.setElements({element});
    std::unique_ptr<FixtureModel> copy(model.clone());
    copy->mutableElements()[0].parameters[0].ranges[0].to = 7;
    EXPECT_EQ(model.elements()[0].parameters.at(0).ranges[0].to, 255);

    Fixture fixture;
    fixture.addRdmUid(1);
    std::unique_ptr<Fixture> fixtureCopy(fixture.clone());
    fixtureCopy->addRdmUid(2);
    EXPECT_EQ(fixture.rdmUids().size(), 1u);
}

TEST(ModelRegistryTest, LegacyCollectorTravelsInTheStreamContext)
{
    const auto data = std::make_shared<LegacyStreamedData>();
    const QVariant value = LegacyStreamedData::toVariant(data);
    EXPECT_STREQ(value.typeName(), "std::shared_ptr<LegacyStreamedData>");
    EXPECT_EQ(value.value<std::shared_ptr<LegacyStreamedData>>(), data);
}

TEST(ModelRegistryTest, EveryCodeHasItsNameAndAFactory)
{
    struct Case
    {
        int code;
        const char* name;
        Archive::ModelTypeKind kind;
    };
    using K = Archive::ModelTypeKind;
    const Case cases[] = {{112, "RangeMode", K::ValueRecord},
                          {113, "ParamRange", K::ValueRecord},
                          {114, "Parameter", K::ValueRecord},
                          {115, "ConstChanInfo", K::ValueRecord},
                          {116, "PatchPointData", K::ValueRecord},
                          {120, "Fixture", K::ObjectClass},
                          {121, "FixtureModelSpec", K::ValueRecord},
                          {123, "Function", K::ObjectClass},
                          {124, "PatchMapEntry", K::ValueRecord},
                          {125, "FixtureElement", K::ObjectClass},
                          {129, "LegacyStreamedData", K::ValueRecord},
                          {130, "FixtureModelElement", K::ValueRecord},
                          {199, "DaliFixtureProperties", K::ValueRecord},
                          {230, "FixtureModel", K::ObjectClass},
                          {270, "HueTable", K::ValueRecord},
                          {297, "RdmKey", K::ValueRecord},
                          {299, "DuplicateChanInfo", K::ValueRecord},
                          {421, "FixtureModelKey", K::ValueRecord},
                          {441, "UserObjectId", K::ValueRecord}};
    for (const Case& c : cases) {
        const Archive::ModelRegistryEntry* entry = Archive::findModelRegistryEntry(c.code);
        ASSERT_NE(entry, nullptr) << c.code;
        EXPECT_STREQ(entry->name, c.name) << c.code;
        EXPECT_EQ(entry->kind, c.kind) << c.code;
        EXPECT_EQ(Archive::Registry::nameOf(c.code), QLatin1String(c.name)) << c.code;
        // Value records are made with their own type in ValueRecordsCreateWithTheirDefaults.
        if (c.kind == K::ObjectClass) {
            const auto object = Archive::Registry::createObject(c.code);
            ASSERT_NE(object, nullptr) << c.code;
            EXPECT_EQ(object->typeCode(), c.code);
        }
    }
}

TEST(ModelRegistryTest, WrongTagNamesTheExpectedRecord)
{
    struct Case
    {
        const char* expected;
        std::function<void(InStream&)> read;
    };
    const auto reader = [](auto record) {
        return [record](InStream& in) mutable { Archive::readValue(in, record); };
    };
    const Case cases[] = {
        {"RangeMode", reader(RangeMode())},
        {"ParamRange", reader(ParamRange())},
        {"Parameter", reader(Parameter())},
        {"ConstChanInfo", reader(ConstChanInfo())},
        {"PatchPointData", reader(PatchPointData())},
        {"FixtureModelSpec", reader(FixtureModelSpec())},
        {"PatchMapEntry", reader(PatchMapEntry())},
        {"FixtureModelElement", reader(FixtureModelElement())},
        {"DaliFixtureProperties", reader(DaliFixtureProperties())},
        {"HueTable", reader(HueTable())},
        {"RdmKey", reader(RdmKey())},
        {"DuplicateChanInfo", reader(DuplicateChanInfo())},
        {"FixtureModelKey", reader(FixtureModelKey())},
        {"UserObjectId", reader(UserObjectId())},
    };
    const QByteArray bytes = ModelTest::Bytes().tag(55).u32(0).u32(0).u32(0).bytes();
    for (const Case& c : cases)
        EXPECT_EQ(ModelTest::errorOf([&] { ModelTest::readBytes(bytes, 738, c.read); }),
                  std::string("Tag mismatch when trying to read opening tag ") + c.expected);
}
