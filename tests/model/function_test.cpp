#include "model_stream_support.h"

#include "model/function.h"
#include "model/function_list.h"
#include "model/well_known_function.h"

#include <QBuffer>

using namespace ModelTest;

TEST(FunctionTest, CategoryLettersSelectTheirBits)
{
    EXPECT_EQ(Function::categoryLetters(), QStringLiteral("ipcbsmla"));
    const QString letters = Function::categoryLetters();
    for (int i = 0; i < letters.size(); ++i)
        EXPECT_EQ(Function::categoryBit(letters.at(i)), 1u << i) << i;
    EXPECT_EQ(Function::categoryBit(QLatin1Char('x')), 0u);
    EXPECT_EQ(Function::categoryBit(QLatin1Char('I')), 0u);
}

TEST(FunctionTest, WellKnownNamesHoldTheirNumbers)
{
    const char* names[] = {"Intensity",
                           "Cyan",
                           "Magenta",
                           "Yellow",
                           "Colour Temperature",
                           "Amber",
                           "White",
                           "Strobe",
                           "Pan",
                           "Tilt",
                           "Colour Mode",
                           "Colour",
                           "Colour Mode 2",
                           "Colour 2",
                           "Gobo Mode",
                           "Gobo",
                           "Gobo <> Mode",
                           "Gobo <>",
                           "Gobo Mode 2",
                           "Gobo 2",
                           "Gobo <> Mode 2",
                           "Gobo <> 2",
                           "Iris",
                           "Warm White",
                           "Cool White",
                           "Hue",
                           "Saturation",
                           "Brightness"};
    for (int i = 0; i < int(WellKnownFunctionCount); ++i)
        EXPECT_EQ(Function::wellKnownName(i), QLatin1String(names[i])) << i;
    EXPECT_EQ(Function::wellKnownName(28), QString());
    EXPECT_EQ(Function::wellKnownName(-1), QString());
}

TEST(FunctionTest, ListLinePattern)
{
    struct Case
    {
        const char* line;
        bool accepted;
        const char* name;
        int category;
    };
    const Case cases[] = {
        {"Pan = p // moves the head", true, "Pan", 2},
        {"  Gobo <> 2=b", true, "Gobo <> 2", 8},
        {"Warm White = a", true, "Warm White", 128},
        {"Pan = x", false, "", 0},
        {"Pan = pc", false, "", 0},
        {"// only a comment", false, "", 0},
        {"   ", false, "", 0},
        {"= i", false, "", 0},
    };
    for (const Case& c : cases) {
        Function function(QStringLiteral("unchanged"), 0);
        EXPECT_EQ(Function::parseListLine(QLatin1String(c.line), function), c.accepted) << c.line;
        if (c.accepted) {
            EXPECT_EQ(function.name(), QLatin1String(c.name)) << c.line;
            EXPECT_EQ(function.category(), c.category) << c.line;
            EXPECT_EQ(function.id, Archive::INVALID_OBJECT);
        }
    }
}

TEST(FunctionTest, ListReadsLinesAndReplacesCategoriesOfKnownNames)
{
    QByteArray text("Intensity = i\nCyan = c\nbad line\nIntensity = a // again\nBeam Fx <> = b\n"
                    "Beam Fx <> 2 = b\n");
    QBuffer device(&text);
    device.open(QIODevice::ReadOnly);
    FunctionList list;
    EXPECT_EQ(list.loadFunctions(&device), 4);
    EXPECT_EQ(list.function(0)->category(), 128);
    EXPECT_EQ(list.exactFunctionId(QStringLiteral("Cyan")), 1);
    EXPECT_EQ(list.exactFunctionId(QStringLiteral("cyan")), -1);
    EXPECT_EQ(list.functionIdForName(QStringLiteral("Beam Fx")), 2);
    EXPECT_EQ(list.functionIdForName(QStringLiteral("Beam Fx 2")), 3);
    EXPECT_EQ(list.functionIdForName(QStringLiteral("Beam Fx 3")), -1);
    EXPECT_EQ(list.functionName(1), QStringLiteral("Cyan"));
    EXPECT_EQ(list.functionName(9), QString());
    EXPECT_EQ(list.function(4), nullptr);
}

TEST(FunctionTest, CurrentFormRoundTripAndClone)
{
    Function function(QStringLiteral("Gobo <> 2"), 8);
    function.id = 3;
    const QByteArray bytes = writeBytes([&](OutStream& out) { function.streamOut(out); });
    EXPECT_EQ(bytes, Bytes().text(QStringLiteral("Gobo <> 2")).u8(8).bytes());
    const auto copy = objectRoundTrip(function);
    EXPECT_EQ(copy->name(), function.name());
    EXPECT_EQ(copy->category(), 8);
    std::unique_ptr<Function> cloned(function.clone());
    EXPECT_EQ(cloned->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(cloned->name(), function.name());
    EXPECT_EQ(cloned->category(), 8);
    EXPECT_EQ(cloned->typeCode(), 123);
}

TEST(FunctionTest, OldVersionsReadLegacyValues)
{
    struct Case
    {
        quint16 version;
        QList<unsigned> legacy;
        int expected;
    };
    const Case cases[] = {
        {184, {0, 1, 2}, 1},                        // first 0 from version 6 on: intensity
        {5, {0, 1, 2}, 4},                          // too old for that rule; keeps the stored byte
        {178, {3, 5}, 128},                         // second 5: no third value, additive
        {178, {3, 4, 6}, 128}, {179, {3, 4, 6}, 4}, // additive rule ends at 178
        {184, {3, 4, 7}, 4},   {185, {}, 4},        // no legacy values any more
    };
    for (const Case& c : cases) {
        Bytes bytes;
        bytes.text(QStringLiteral("Amber")).u8(4);
        for (unsigned value : c.legacy)
            bytes.variant(QVariant(value));
        Function function;
        EXPECT_TRUE(readBytes(bytes.bytes(), c.version, [&](InStream& in) {
            function.streamIn(in);
        })) << c.version;
        EXPECT_EQ(function.category(), c.expected) << c.version;
        EXPECT_EQ(function.name(), QStringLiteral("Amber"));
    }
}
