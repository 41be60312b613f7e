// The fixture template builder: defaults, the grid rules, the patch limits and the source.
#include "fixture_template_test_support.h"

#include "zelkor_core/corner.h"

#include <QSignalSpy>

using namespace TemplateTest;
using Builder = FixtureTemplateBuilder;

namespace {

class FixtureTemplateBuilderTest : public FixtureTemplateTest
{
protected:
    std::uint32_t property(int id) const { return builder.value(id).toUInt(); }

    // `count` elements in one row of the RGB source, patch mode 0, spacing unset.
    void makeRow(std::uint32_t count)
    {
        builder.setSourceFixture(*library, LibraryTest::rgbKey);
        builder.setValue(Builder::PatchMode, 0u);
        builder.setValue(Builder::Columns, count);
    }

    Builder builder;
};

TEST_F(FixtureTemplateBuilderTest, ANewBuilderReportsItsDefaults)
{
    const struct
    {
        int id;
        std::uint32_t value;
    } expected[] = {{Builder::Columns, 1},
                    {Builder::Rows, 1},
                    {Builder::ElementCount, 1},
                    {Builder::LineLength, 1},
                    {Builder::StartOffset, 0},
                    {Builder::ElementWidth, 0xFFFFFFFFu},
                    {Builder::ElementHeight, 0xFFFFFFFFu},
                    {Builder::Spacing, 0},
                    {Builder::PatchMode, 1},
                    {Builder::ElementsPerPoint, 0},
                    {Builder::PointCount, 1},
                    {Builder::MinElementsPerPoint, 1},
                    {Builder::MaxElementsPerPoint, 512},
                    {Builder::MinPointCount, 1},
                    {Builder::MaxPointCount, 1},
                    {Builder::SourceFootprint, 0},
                    {Builder::EffectiveSpacing, 0}};
    for (const auto& entry : expected)
        EXPECT_EQ(property(entry.id), entry.value) << "property " << entry.id;
    EXPECT_EQ(int(builder.flags(Builder::ElementName)), 257);
    EXPECT_EQ(int(builder.flags(Builder::Columns)), 1);
    EXPECT_EQ(builder.propertyCount(), 25);
    EXPECT_FALSE(builder.value(25).isValid());
    EXPECT_FALSE(builder.value(-1).isValid());
    EXPECT_EQ(builder.previewScene(), nullptr);
}

TEST_F(FixtureTemplateBuilderTest, TheElementNameFallsBackToTheSourceName)
{
    builder.setSourceFixture(*library, LibraryTest::rgbKey);
    const QString sourceName =
        library->findFixtureModel(LibraryTest::rgbKey)->spec().displayName(true);
    EXPECT_EQ(builder.value(Builder::ElementName).toString(), sourceName);
    builder.setValue(Builder::ElementName, QStringLiteral("Cell"));
    EXPECT_EQ(builder.value(Builder::ElementName).toString(), QStringLiteral("Cell"));
    EXPECT_EQ(int(builder.flags(Builder::ElementName)), 1);
    EXPECT_EQ(builder.parameters().elementName, QStringLiteral("Cell"));
    builder.setValue(Builder::ElementName, QString());
    EXPECT_EQ(builder.value(Builder::ElementName).toString(), sourceName);
    EXPECT_EQ(int(builder.flags(Builder::ElementName)), 257);
    EXPECT_TRUE(builder.parameters().elementName.isEmpty());
}

TEST_F(FixtureTemplateBuilderTest, ElementsPerPointStayWithinOneUniverse)
{
    makeRow(170);
    EXPECT_EQ(property(Builder::EffectiveSpacing), 3u);
    EXPECT_EQ(property(Builder::MaxElementsPerPoint), 170u);
    EXPECT_EQ(property(Builder::MinPointCount), 1u);
    EXPECT_EQ(property(Builder::MinElementsPerPoint), 1u);
    EXPECT_EQ(property(Builder::MaxPointCount), 170u);
    builder.setElementsPerPoint(200);
    EXPECT_EQ(property(Builder::ElementsPerPoint), 170u);
    EXPECT_EQ(property(Builder::PointCount), 1u);
    builder.setElementsPerPoint(50);
    EXPECT_EQ(property(Builder::PointCount), 4u);
    EXPECT_TRUE(builder.isValid());
    EXPECT_TRUE(builder.isPointStart(100));
    EXPECT_FALSE(builder.isPointStart(101));
}

TEST_F(FixtureTemplateBuilderTest, AWiderSpacingLowersTheElementsPerPoint)
{
    makeRow(300);
    builder.setValue(Builder::Spacing, 8u);
    EXPECT_EQ(property(Builder::EffectiveSpacing), 8u);
    EXPECT_EQ(property(Builder::MaxElementsPerPoint), 64u);
    EXPECT_EQ(property(Builder::MinPointCount), 5u);
    EXPECT_EQ(property(Builder::MinElementsPerPoint), 2u);
    builder.setElementsPerPoint(1);
    EXPECT_EQ(property(Builder::ElementsPerPoint), 2u);
    EXPECT_EQ(property(Builder::PointCount), 150u);
    EXPECT_TRUE(builder.isValid());
    // Unsetting the spacing takes the footprint again.
    builder.setValue(Builder::Spacing, 0xFFFFFFFFu);
    EXPECT_EQ(property(Builder::Spacing), 3u);
    EXPECT_EQ(property(Builder::MaxElementsPerPoint), 170u);
    // A spacing below the footprint is not valid.
    builder.setValue(Builder::Spacing, 2u);
    EXPECT_FALSE(builder.isValid());
}

// Values outside the limits' range keep the stored limits, so no division by zero arises.
TEST_F(FixtureTemplateBuilderTest, LimitsKeepTheirValuesOutsideTheirRange)
{
    const struct
    {
        int id;
        std::uint32_t value;
    } refused[] = {
        {Builder::Spacing, 513}, {Builder::Spacing, 0xFFFFFFFEu}, {Builder::ElementCount, 0}};
    for (const auto& change : refused) {
        Builder other;
        other.setSourceFixture(*library, LibraryTest::rgbKey);
        other.setValue(Builder::PatchMode, 0u);
        other.setValue(Builder::Columns, 170u);
        other.setElementsPerPoint(50);
        other.setValue(change.id, change.value);
        EXPECT_EQ(other.value(change.id).toUInt(), change.value);
        EXPECT_EQ(other.value(Builder::MaxElementsPerPoint).toUInt(), 170u) << change.id;
        EXPECT_GE(other.value(Builder::MinElementsPerPoint).toUInt(), 1u);
        EXPECT_GE(other.value(Builder::MinPointCount).toUInt(), 1u);
        other.setElementsPerPoint(0);
        EXPECT_GE(other.value(Builder::ElementsPerPoint).toUInt(), 1u) << change.id;
        other.setPointCount(0);
        EXPECT_GE(other.value(Builder::PointCount).toUInt(), 1u) << change.id;
    }
}

TEST_F(FixtureTemplateBuilderTest, TheGridKeepsItsCountsConsistent)
{
    builder.setValue(Builder::Columns, 10u);
    EXPECT_EQ(property(Builder::ElementCount), 10u);
    builder.setValue(Builder::Columns, 4u);
    EXPECT_EQ(property(Builder::ElementCount), 4u);
    builder.setValue(Builder::ElementCount, 10u);
    EXPECT_EQ(property(Builder::Rows), 3u);
    builder.setValue(Builder::StartOffset, 4u);
    EXPECT_EQ(property(Builder::StartOffset), 3u);
    builder.setValue(Builder::Direction, 1u);
    EXPECT_EQ(property(Builder::LineLength), property(Builder::Rows));
}

TEST_F(FixtureTemplateBuilderTest, ChangesAreAnnouncedOnce)
{
    QSignalSpy spy(&builder, &Builder::valueChanged);
    builder.setValue(Builder::Columns, 4u);
    QList<int> ids;
    for (const QList<QVariant>& arguments : spy)
        ids << arguments.at(0).toInt();
    EXPECT_EQ(ids.mid(0, 4), (QList<int>{Builder::Columns, Builder::StartOffset,
                                         Builder::ElementCount, Builder::LineLength}));
    spy.clear();
    builder.setValue(Builder::Columns, 4u);
    builder.setValue(Builder::TemplateUuid, QUuid::createUuid());
    EXPECT_TRUE(builder.setValue(Builder::SourceFootprint, 9u));
    EXPECT_TRUE(builder.setValue(99, 9u));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(property(Builder::SourceFootprint), 0u);
    builder.setValue(Builder::StartCorner, QVariant::fromValue(Zelkor::BottomRight));
    EXPECT_EQ(property(Builder::StartCorner), 3u);
    builder.setValue(Builder::StartCorner, 1u);
    EXPECT_EQ(property(Builder::StartCorner), 1u);
}

TEST_F(FixtureTemplateBuilderTest, TheSourceSetsUnsetElementSizes)
{
    const FixtureModelSpec& spec = library->findFixtureModel(LibraryTest::rgbKey)->spec();
    builder.setValue(Builder::ElementWidth, 100u);
    builder.setSourceFixture(*library, LibraryTest::rgbKey);
    EXPECT_EQ(property(Builder::ElementWidth), 100u);
    EXPECT_EQ(property(Builder::ElementHeight), spec.elementHeight);
    EXPECT_EQ(property(Builder::SourceFootprint), 3u);
    builder.resetElementSize(true);
    EXPECT_EQ(property(Builder::ElementWidth), spec.elementWidth);

    // A key the library does not hold is kept, but gives no footprint and no name.
    QSignalSpy spy(&builder, &Builder::valueChanged);
    builder.setSourceFixture(*library, FixtureModelKey(0, 999, 0));
    EXPECT_EQ(builder.parameters().sourceKey, FixtureModelKey(0, 999, 0));
    EXPECT_EQ(property(Builder::SourceFootprint), 0u);
    EXPECT_TRUE(builder.value(Builder::ElementName).toString().isNull());
    ASSERT_GE(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), int(Builder::SourceFootprint));
    builder.resetElementSize(false);
    EXPECT_EQ(property(Builder::ElementHeight), spec.elementHeight);
}

} // namespace
