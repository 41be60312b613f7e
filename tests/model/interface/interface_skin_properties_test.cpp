// The built-in skin property catalogue: item types, counts, key order, flags, ranges and the
// defaults an editor starts from.
#include "model/interface/interface_skin_properties.h"

#include "model/interface/double_skin_property.h"
#include "model/interface/int_skin_property.h"

#include "zelkor_core/debug_print.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

const SkinProperties::PropertySet& setOf(std::int32_t itemType)
{
    return *SkinProperties::getPropertiesByItemType().at(itemType);
}

TEST(SkinPropertiesTest, ItemTypesAndCounts)
{
    const auto& registry = SkinProperties::getPropertiesByItemType();
    std::map<std::int32_t, std::size_t> counts;
    for (const auto& entry : registry) {
        EXPECT_EQ(entry.second->itemType, entry.first);
        counts[entry.first] = entry.second->properties.size();
    }
    const std::map<std::int32_t, std::size_t> expected = {{1, 22}, {2, 30}, {3, 6},
                                                          {4, 31}, {6, 14}, {7, 15}};
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(registry.count(5), 0u);
    std::size_t total = 0;
    for (const auto& entry : counts)
        total += entry.second;
    EXPECT_EQ(total, 118u);
}

TEST(SkinPropertiesTest, ButtonsIterateInKeyOrder)
{
    const auto& buttons = setOf(1).properties;
    EXPECT_EQ(buttons.begin()->first, QStringLiteral("backgroundImage"));
    EXPECT_EQ(buttons.rbegin()->first, QStringLiteral("textColour_pressed"));
    for (const auto& entry : buttons)
        EXPECT_EQ(entry.first, entry.second->key());
    EXPECT_EQ(buttons.at("gradientTopColour")->label(), QStringLiteral("Gradient top colour"));
    EXPECT_EQ(buttons.at("gradientTopColour")->value(), QVariant(QString("lightsteelblue")));
    EXPECT_FALSE(buttons.at("backgroundImage")->value().isValid());
    EXPECT_EQ(buttons.at("opacityStop")->value(), QVariant(0.5));
    EXPECT_EQ(setOf(6).properties.at("backgroundOpacity")->label(),
              QStringLiteral("Background Opacity"));
}

TEST(SkinPropertiesTest, FlagsRangesAndDefaults)
{
    int fontFamilies = 0;
    for (const auto& set : SkinProperties::getPropertiesByItemType()) {
        for (const auto& entry : set.second->properties) {
            const SkinProperty& property = *entry.second;
            SCOPED_TRACE(entry.first.toStdString());
            if (property.valueType() == 4) {
                ++fontFamilies;
                EXPECT_TRUE(entry.first.endsWith("ontFamily"));
                EXPECT_EQ(property.value(), QVariant(QString("DejaVu Sans")));
                EXPECT_EQ(property.flag(), 0);
            } else {
                EXPECT_EQ(property.flag(), 1);
            }
            if (const auto* i = dynamic_cast<const IntSkinProperty*>(&property)) {
                EXPECT_EQ(i->minimum(), 0);
                const bool period = entry.first == "opacityAnimationPeriod";
                EXPECT_EQ(i->maximum(), period ? 2147483647 : 99);
                EXPECT_EQ(i->unit(), period ? QStringLiteral("msecs") : QStringLiteral("px"));
                EXPECT_TRUE(i->auxText().isEmpty());
            }
            if (const auto* d = dynamic_cast<const DoubleSkinProperty*>(&property)) {
                EXPECT_EQ(d->minimum(), 0.0);
                EXPECT_EQ(d->maximum(), 1.0);
                EXPECT_EQ(d->step(), 0.1);
                EXPECT_TRUE(d->unit().isEmpty());
            }
        }
    }
    EXPECT_EQ(fontFamilies, 8);
    const auto& clock = setOf(7).properties;
    EXPECT_EQ(clock.at("faceImage")->value(), QVariant(QString("qrc:/default_clock_face.svg")));
    EXPECT_EQ(clock.at("hourHandImage")->value(),
              QVariant(QString("qrc:/default_clock_hour_hand.svg")));
    EXPECT_EQ(clock.at("minuteHandImage")->value(),
              QVariant(QString("qrc:/default_clock_minute_hand.svg")));
}

// Marks every text it is asked for, so that a translated label shows.
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char*, const char* source, const char*, int) const override
    {
        return QStringLiteral("~") + QString::fromUtf8(source);
    }
    bool isEmpty() const override { return false; }
};

// In a fresh process: a translator installed before the first use translates the labels and
// units of the catalogue.
TEST(SkinPropertiesDeathTest, LabelsSeeTheTranslatorInstalledBeforeFirstUse)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            MarkingTranslator translator;
            QCoreApplication::installTranslator(&translator);
            const auto& radius = dynamic_cast<const IntSkinProperty&>(
                *setOf(1).properties.at(QStringLiteral("radius")));
            const bool translated = radius.label() == QStringLiteral("~Corner radius") &&
                                    radius.unit() == QStringLiteral("~px");
            std::fputs(radius.label().toUtf8().constData(), stderr);
            std::exit(translated ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "~Corner radius");
}

TEST(SkinPropertiesDeathTest, AnItemTypeRegisteredTwiceStopsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            setDebugPrintWriter([](const char* text) { std::fputs(text, stderr); });
            SkinProperties::getPropertiesByItemType();
            static SkinProperties::PropertySet again;
            SkinProperties::begin(again, 1);
        },
        "Assert: 'iElements == lookup.end\\(\\)' is FALSE");
}

} // namespace
