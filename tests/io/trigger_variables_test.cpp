#include "trigger_test_support.h"

#include "io/trigger_variables.h"

#include "model/group.h"
#include "model/serial_string.h"

#include <gtest/gtest.h>

namespace {

using namespace TriggerTest;
using namespace TriggerVariables;

TriggerWildcard substitution(std::uint8_t kind, std::uint16_t position, std::uint16_t length,
                             std::uint16_t extra = 0xFFFF)
{
    TriggerWildcard w;
    w.kind = kind;
    w.position = position;
    w.length = length;
    w.extra = extra;
    return w;
}

class TriggerVariablesTest : public TriggerDatabaseTest
{
};

TEST_F(TriggerVariablesTest, ComposedMessages)
{
    struct Row
    {
        const char* name;
        QByteArray templateBytes;
        std::vector<TriggerWildcard> substitutions;
        std::vector<ScriptApi::Variant> variables;
        QByteArray expected;
    };
    const std::vector<Row> rows = {
        {"plain", "Hello", {}, {}, "Hello"},
        {"empty", "", {}, {}, ""},
        {"sequence",
         "a_b_",
         {substitution(1, 1, 1), substitution(1, 3, 1)},
         {intVar(4), intVar(5)},
         "a4b5"},
        {"named then next",
         "xx",
         {substitution(1, 0, 1, 3), substitution(1, 1, 1)},
         {intVar(0), intVar(1), intVar(2), intVar(3), intVar(4)},
         "34"},
        {"decimal padded", "[___]", {substitution(1, 1, 3)}, {intVar(7)}, "[007]"},
        {"decimal last digits", "[___]", {substitution(1, 1, 3)}, {intVar(12345)}, "[345]"},
        {"hex", "__", {substitution(2, 0, 2)}, {intVar(0xAB)}, "ab"},
        {"upper hex", "__", {substitution(4, 0, 2)}, {intVar(0xAB)}, "AB"},
        {"text keeps the field", "<     >", {substitution(3, 1, 5)}, {textVar("ab")}, "<ab   >"},
        {"text unlimited", "<_>", {substitution(3, 1, 0xFFFF)}, {textVar("abcdef")}, "<abcdef>"},
        {"raw bytes", "..", {substitution(0, 0, 2)}, {intVar(0x1234)}, QByteArray("\x12\x34", 2)},
        {"raw length 0", "..", {substitution(0, 0, 0)}, {intVar(0x1234)}, ".."},
        {"missing variable keeps the template", "a_", {substitution(1, 1, 1)}, {}, "a_"},
        {"unconvertible drops the placeholder",
         "a__b",
         {substitution(1, 1, 2)},
         {textVar("x")},
         "ab"},
        {"field wider than fits",
         "________________z",
         {substitution(1, 0, 16)},
         {intVar(5)},
         "________________z"},
        {"placeholder past the end", "ab_", {substitution(1, 2, 4)}, {intVar(123456)}, "ab3456"},
        {"other kinds skipped", "ab", {substitution(9, 0, 1)}, {intVar(1)}, "ab"},
    };
    for (const Row& row : rows) {
        SerialString message;
        message.bytes.assign(row.templateBytes.begin(), row.templateBytes.end());
        message.wildcards = row.substitutions;
        QByteArray output;
        composeMessage(message, row.variables, output);
        EXPECT_EQ(output, row.expected) << row.name;
    }
    EXPECT_TRUE(triggerLines().empty());
}

TEST_F(TriggerVariablesTest, PrintableRenderingAndResolvedTexts)
{
    SerialString message;
    const QByteArray bytes("a%\t\n\r\x00\xff~", 8);
    message.bytes.assign(bytes.begin(), bytes.end());
    QByteArray output;
    QString printable;
    composeMessage(message, {}, output, &printable);
    EXPECT_EQ(printable, QStringLiteral("a%%\\t\\n\\r\\0'\\-1'~"));

    const std::vector<ScriptApi::Variant> variables = {textVar("Grüß"), intVar(3)};
    EXPECT_EQ(resolveMessage(message, 0, variables, "Log Message", "message"),
              std::optional<QString>(QStringLiteral("Grüß")));
    EXPECT_EQ(resolveMessage(SerialString::fromText(QStringLiteral("Hi")), 0xFFFF, variables,
                             "Log Message", "message"),
              std::optional<QString>(QStringLiteral("Hi")));
    EXPECT_EQ(selectText(5, variables, "Set Text Slot", "text"), std::nullopt);
    EXPECT_EQ(triggerLines(),
              (std::vector<LoggedLine>{
                  {5, 2, "ACTION Set Text Slot: Insufficient captured variables to set text"}}));
}

TEST_F(TriggerVariablesTest, LevelsAndTimes)
{
    TriggerEvent event;
    event.variables = {realVar(1.5), realVar(0.25), textVar("soon"), intVar(3), realVar(-1)};
    std::int32_t fraction = 0;
    std::uint8_t byte = 0;
    ASSERT_TRUE(selectLevel(event, LevelSelector{100, 0xFFFF}, fraction, byte, "Master Intensity"));
    EXPECT_EQ(fraction, 65536);
    EXPECT_EQ(byte, 255);
    ASSERT_TRUE(selectLevel(event, LevelSelector{50, 0xFFFF}, fraction, byte, "Master Intensity"));
    EXPECT_EQ(fraction, 32768);
    EXPECT_EQ(byte, 127);
    ASSERT_TRUE(selectLevel(event, LevelSelector{255, 0}, fraction, byte, "Master Intensity"));
    EXPECT_EQ(fraction, 0x10000);
    EXPECT_EQ(byte, 255);
    EXPECT_FALSE(selectLevel(event, LevelSelector{255, 9}, fraction, byte, "Master Intensity"));

    std::int32_t hundredths = 0;
    ASSERT_TRUE(timeFromVariable(event, hundredths, 1, "fade", "Master Intensity"));
    EXPECT_EQ(hundredths, 25);
    ASSERT_TRUE(timeFromVariable(event, hundredths, 3, "delay", "Master Intensity"));
    EXPECT_EQ(hundredths, 300);
    EXPECT_FALSE(timeFromVariable(event, hundredths, 2, "fade", "Master Intensity"));
    EXPECT_FALSE(timeFromVariable(event, hundredths, 4, "fade", "Master Intensity"));
    EXPECT_FALSE(timeFromVariable(event, hundredths, 7, "delay", "Master Intensity"));
    EXPECT_EQ(
        triggerLines(),
        (std::vector<LoggedLine>{
            {5, 2,
             "ACTION Master Intensity: Couldn't find level - insufficient captured variables"},
            {5, 2,
             "ACTION Master Intensity: Variable type unsuitable for fade time (Can't "
             "convert string to real)"},
            {5, 2,
             "ACTION Master Intensity: Variable type unsuitable for fade time (Value out "
             "of range)"},
            {5, 2,
             "ACTION Master Intensity: Couldn't find delay time - insufficient captured "
             "variables"}}));
}

TEST_F(TriggerVariablesTest, Targets)
{
    Group group;
    group.setUserId(UserObjectId(4, QString()));
    const Archive::ObjectId unnamed = add(group);
    const std::vector<ScriptApi::Variant> variables = {intVar(static_cast<std::int32_t>(unnamed)),
                                                       textVar("x")};
    QString name;
    // The fixed value, silently.
    EXPECT_EQ(
        selectTarget(0xFFFF, variables, 3, static_cast<std::int32_t>(unnamed), name, "Set RGB"),
        (std::optional<SelectedTarget>(SelectedTarget{GroupTarget, unnamed})));
    EXPECT_EQ(name, QStringLiteral("Group 4"));
    EXPECT_EQ(selectTarget(0, variables, 3, -1, name, "Set RGB"),
              (std::optional<SelectedTarget>(SelectedTarget{GroupTarget, unnamed})));
    EXPECT_EQ(selectTarget(0xFFFF, variables, 4, 2, name, "Set RGB"),
              (std::optional<SelectedTarget>(SelectedTarget{ContentTarget, 2})));
    EXPECT_EQ(selectTarget(0xFFFF, variables, 4, 255, name, "Set RGB"),
              (std::optional<SelectedTarget>(SelectedTarget{ContentTarget, 255})));
    EXPECT_TRUE(triggerLines().empty());
    // Content target 8, a fixture id and a missing group: no target, no line.
    EXPECT_EQ(selectTarget(0xFFFF, variables, 4, 8, name, "Set RGB"), std::nullopt);
    EXPECT_EQ(selectTarget(0xFFFF, variables, 1, 1, name, "Set RGB"), std::nullopt);
    EXPECT_EQ(selectTarget(0xFFFF, variables, 3, 77, name, "Set RGB"), std::nullopt);
    EXPECT_TRUE(triggerLines().empty());
    EXPECT_EQ(selectTarget(2, variables, 3, 0, name, "Set RGB"), std::nullopt);
    EXPECT_EQ(selectTarget(1, variables, 3, 0, name, "Set RGB").has_value(), false);
    const std::vector<LoggedLine> lines = triggerLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              (LoggedLine{5, 2, "ACTION Set RGB: Insufficient captured variables to set value"}));
    EXPECT_EQ(lines[1].text.rfind("ACTION Set RGB: Variable type unsuitable for target (", 0), 0u);
}

} // namespace
