// The texts of the DALI input-device parts and the part 103 feature types.
#include "protocols/dali/dali_event_texts.h"
#include "protocols/dali/dali_part103_texts.h"

#include <gtest/gtest.h>

namespace {

struct TextCase
{
    QString (*name)(int);
    int value;
    const char* text;
};

} // namespace

TEST(DaliEventTextsTest, EnumerationTexts)
{
    const TextCase cases[] = {
        {&Dali::Part301::eventFilterName, 0, "Button released event enabled"},
        {&Dali::Part301::eventFilterName, 4, "Long press start event enabled"},
        {&Dali::Part301::eventFilterName, 7, "Button stuck/free event enabled"},
        {&Dali::Part301::eventFilterName, 8, "???"},
        {&Dali::Part301::eventName, 0, "Button released"},
        {&Dali::Part301::eventName, 2, "Short press"},
        {&Dali::Part301::eventName, 3, "???"},
        {&Dali::Part301::eventName, 5, "Double press"},
        {&Dali::Part301::eventName, 9, "Long press start"},
        {&Dali::Part301::eventName, 11, "Long press repeat"},
        {&Dali::Part301::eventName, 12, "Long press stop"},
        {&Dali::Part301::eventName, 14, "Button free"},
        {&Dali::Part301::eventName, 15, "Button stuck"},
        {&Dali::Part301::eventName, 16, "???"},
        {&Dali::Part303::eventFilterName, 0, "Occupied event enabled"},
        {&Dali::Part303::eventFilterName, 4, "No movement event enabled"},
        {&Dali::Part303::eventFilterName, 5, "???"},
        {&Dali::Part303::movementName, 0, "No movement"},
        {&Dali::Part303::movementName, 1, "Movement"},
        {&Dali::Part303::movementName, 2, "???"},
        {&Dali::Part303::occupancyName, 0, "Vacant"},
        {&Dali::Part303::occupancyName, 1, "???"},
        {&Dali::Part303::occupancyName, 2, "Occupied"},
        {&Dali::Part303::occupancyName, 4, "Still vacant"},
        {&Dali::Part303::occupancyName, 6, "Still occupied"},
        {&Dali::Part303::sensorTypeName, 0, "Presence"},
        {&Dali::Part303::sensorTypeName, 8, "Movement"},
        {&Dali::Part303::sensorTypeName, 1, "???"},
        {&Dali::Part304::eventFilterName, 0, "Illuminance level event enabled"},
        {&Dali::Part304::eventFilterName, 1, "???"},
        {&Dali::Part332::commandName, 15, "???"},
        {&Dali::Part332::commandName, 16, "Start feedback"},
        {&Dali::Part332::commandName, 24, "Set active feedback pitch"},
        {&Dali::Part332::commandName, 25, "???"},
        {&Dali::Part332::commandName, 32, "Select feedback"},
        {&Dali::Part332::commandName, 39, "Query active feedback pitch"},
        {&Dali::Part332::commandName, 42, "Query inactive feedback brightness"},
        {&Dali::Part332::commandName, 47, "Query feedback capability"},
        {&Dali::Part332::commandName, 48, "???"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(c.name(c.value), QString::fromLatin1(c.text)) << c.value << " " << c.text;
    EXPECT_EQ(Dali::Part304::eventName(), QStringLiteral("Illuminance level"));
}

TEST(DaliEventTextsTest, EventFiltersByInstanceKind)
{
    EXPECT_EQ(Dali::eventFilterName(1, 2), QStringLiteral("Short press event enabled"));
    EXPECT_EQ(Dali::eventFilterName(3, 1), QStringLiteral("Vacant event enabled"));
    EXPECT_EQ(Dali::eventFilterName(4, 0), QStringLiteral("Illuminance level event enabled"));
    EXPECT_EQ(Dali::eventFilterName(2, 17), QStringLiteral("Event filter 17"));
    EXPECT_EQ(Dali::eventFilterName(1, 9), QStringLiteral("???"));
    const int counts[] = {24, 8, 24, 5, 1, 24, 24};
    for (int kind = 0; kind < 7; ++kind)
        EXPECT_EQ(Dali::eventFilterBitCount(kind), counts[kind]) << kind;
}

TEST(DaliEventTextsTest, FeatureTypeNames)
{
    EXPECT_EQ(Dali::Part103::featureTypeName(32), QStringLiteral("Feedback"));
    EXPECT_EQ(Dali::Part103::featureTypeName(1), QStringLiteral("Other (Part 301)"));
    EXPECT_EQ(Dali::Part103::featureTypeName(255), QStringLiteral("Other (Part 555)"));
}
