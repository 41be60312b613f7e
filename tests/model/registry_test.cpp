#include "model/dali_fixture_properties.h"
#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_model.h"
#include "model/function.h"
#include "model/legacy_streamed_data.h"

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
