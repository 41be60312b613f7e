#include "trigger_action_test_support.h"

#include "model/trigger_action_type.h"

#include "output/dali_output_event.h"
#include "output/output_live.h"

#include "protocols/dali_macro.h"

#include "../protocols/python_script.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace TriggerTest;

// The live-output receiver: keeps every DALI command posted to it, as its 13 bytes.
class DaliReceiver : public QObject
{
public:
    bool event(QEvent* event) override
    {
        if (event->type() == OutputLive::DaliOutputEvent::type()) {
            commands.push_back(static_cast<OutputLive::DaliOutputEvent*>(event)->command());
            return true;
        }
        return QObject::event(event);
    }

    std::vector<DaliMacro> commands;
};

class TriggerDaliActionsTest : public TriggerActionTest
{
protected:
    void SetUp() override
    {
        TriggerActionTest::SetUp();
        OutputLive::setReceiver(&receiver);
    }

    void TearDown() override
    {
        OutputLive::setReceiver(nullptr);
        QCoreApplication::removePostedEvents(&receiver);
        TriggerActionTest::TearDown();
    }

    static DaliMacro level(std::uint8_t address, std::uint8_t value)
    {
        DaliMacro macro;
        macro.setInterface(0);
        macro.setAddress(address);
        macro.setKind(DaliMacro::DirectLevel);
        macro.setLevel(value);
        return macro;
    }

    static TriggerActionData daliAction(std::int32_t type, const DaliMacro& macro,
                                        std::uint8_t mask = 0x08)
    {
        TriggerActionData data = actionOf(type);
        data.dali = macro;
        data.daliValueMask = mask;
        return data;
    }

    // What reached live output for one run.
    std::vector<DaliMacro> posted(const TriggerActionData& data,
                                  const std::vector<ScriptApi::Variant>& variables = {})
    {
        run(data, variables);
        QCoreApplication::sendPostedEvents(&receiver);
        std::vector<DaliMacro> result;
        result.swap(receiver.commands);
        return result;
    }

    DaliReceiver receiver;
};

TEST_F(TriggerDaliActionsTest, AddressesFromCapturedVariables)
{
    const struct
    {
        std::uint8_t address;
        std::vector<ScriptApi::Variant> variables;
        std::int32_t sent; // -1: nothing
        std::string line;
    } cases[] = {
        {0x40, {intVar(1)}, 0x40, ""},
        {0x40, {intVar(64)}, 0x7F, ""},
        {0x40,
         {intVar(0)},
         -1,
         "ACTION DALI Set Level: Captured variable (0) is not a valid DALI ballast"},
        {0x40,
         {intVar(65)},
         -1,
         "ACTION DALI Set Level: Captured variable (65) is not a valid DALI ballast"},
        {0x40,
         {intVar(-1)},
         -1,
         "ACTION DALI Set Level: Captured variable (-1) is not a valid DALI ballast"},
        {0x80, {intVar(0)}, 0x80, ""},
        {0x80, {intVar(15)}, 0x8F, ""},
        {0x80,
         {intVar(16)},
         -1,
         "ACTION DALI Set Level: Captured variable (16) is not a valid DALI group"},
        {0x40,
         {textVar("x")},
         -1,
         "ACTION DALI Set Level: Variable type unsuitable for ballast (Can't convert string to "
         "integer)"},
        {0x80,
         {},
         -1,
         "ACTION DALI Set Level: Couldn't select group - insufficient captured variables"},
    };
    for (const auto& c : cases) {
        TriggerActionData data = daliAction(ACTION_SET_DALI_LEVEL, level(c.address, 100));
        data.daliAddressVariable = 0;
        const auto sent = posted(data, c.variables);
        if (c.sent < 0) {
            EXPECT_TRUE(sent.empty()) << c.line;
        } else {
            ASSERT_EQ(sent.size(), 1u) << c.sent;
            EXPECT_EQ(sent[0].address(), c.sent);
        }
        EXPECT_EQ(lineTexts(),
                  c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line});
    }
    // "All ballasts" ignores the slot, even beyond the variables.
    TriggerActionData all = daliAction(ACTION_SET_DALI_LEVEL, level(0xFF, 100));
    all.daliAddressVariable = 7;
    EXPECT_EQ(posted(all).size(), 1u);
    // Two variables and slot 2.
    TriggerActionData third = daliAction(ACTION_SET_DALI_LEVEL, level(0x40, 100));
    third.daliLevelVariable = 2;
    EXPECT_TRUE(posted(third, {intVar(1), intVar(2)}).empty());
    EXPECT_EQ(lineTexts(),
              (std::vector<std::string>{
                  "ACTION DALI Set Level: Insufficient captured variables to set value"}));
}

TEST_F(TriggerDaliActionsTest, LevelsScenesFadeTimesAndTemperatures)
{
    const struct
    {
        ScriptApi::Variant value;
        std::int32_t level; // -1: nothing sent
        std::string line;
    } levels[] = {
        {realVar(12.9), 12, ""},
        {realVar(-0.5), 0, ""},
        {intVar(255), 254, ""},
        {intVar(256), -1,
         "ACTION DALI Set Level: Captured variable (256) is not a valid intensity"},
        {textVar("hi"), -1,
         "ACTION DALI Set Level: Variable type unsuitable for intensity (Can't convert string to "
         "integer)"},
    };
    for (const auto& c : levels) {
        TriggerActionData data = daliAction(ACTION_SET_DALI_LEVEL, level(0xFF, 100));
        data.daliLevelVariable = 0;
        const auto sent = posted(data, {c.value});
        if (c.level < 0) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].level(), c.level);
        }
        EXPECT_EQ(lineTexts(),
                  c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line});
    }
    // Native curve, level bit clear: the unset level.
    EXPECT_EQ(posted(daliAction(ACTION_SET_DALI_LEVEL, level(0xFF, 100), 0)).at(0).level(), 255);

    DaliMacro scene = level(0xFF, 0);
    TriggerActionData recall = daliAction(ACTION_RECALL_DALI_SCENE, scene);
    recall.daliLevelVariable = 0;
    const auto recalled = posted(recall, {intVar(15)});
    ASSERT_EQ(recalled.size(), 1u);
    EXPECT_EQ(recalled[0].kind(), DaliMacro::RecallScene);
    EXPECT_EQ(recalled[0].operand(), 15);
    EXPECT_TRUE(posted(recall, {intVar(16)}).empty());
    EXPECT_EQ(lineTexts(),
              (std::vector<std::string>{
                  "ACTION DALI Recall Scene: Captured variable (16) is not a valid scene"}));
    TriggerActionData fade = daliAction(ACTION_DALI_COMMAND, level(0xFF, 0));
    fade.daliFadeTimeVariable = 0;
    EXPECT_EQ(posted(fade, {intVar(4)}).at(0).timing(), 4);
    EXPECT_TRUE(posted(fade, {intVar(16)}).empty());
    EXPECT_EQ(lineTexts(),
              (std::vector<std::string>{
                  "ACTION DALI Command: Captured variable (16) is not a valid fade time"}));

    DaliMacro kelvin;
    kelvin.setInterface(0);
    kelvin.setAddress(0xFF);
    kelvin.setColourTemperature(100, 3000, 1);
    TriggerActionData temperature = daliAction(ACTION_SET_DALI_LEVEL, kelvin, 0x10);
    temperature.daliRedVariable = 0;
    EXPECT_TRUE(posted(temperature, {intVar(14)}).empty());
    EXPECT_EQ(lineTexts(),
              (std::vector<std::string>{
                  "ACTION DALI Set Level: Captured variable (14) is not a valid temperature"}));
    EXPECT_EQ(posted(temperature, {intVar(15)}).at(0).temperature32(), 15u);
    EXPECT_EQ(posted(temperature, {intVar(1000000)}).at(0).temperature32(), 1000000u);
    temperature.daliValueMask = 0;
    EXPECT_EQ(posted(temperature, {intVar(15)}).at(0).temperature32(), 1000001u);
}

TEST_F(TriggerDaliActionsTest, ColoursAndXy)
{
    auto xyAction = [](std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t mask) {
        DaliMacro macro;
        macro.setInterface(0);
        macro.setAddress(0xFF);
        macro.setXyColour(1000, 2000, 200, r, g, b);
        return daliAction(ACTION_SET_DALI_LEVEL, macro, mask);
    };
    const struct
    {
        std::uint8_t r, g, b, mask;
        std::uint16_t x, y;
    } cases[] = {
        {255, 255, 255, 0x07, 20493, 21561},
        {0, 0, 0, 0x01, 0, 0},
        {254, 0, 0, 0x01, 41947, 21624},
        {10, 20, 30, 0x00, 255, 255},
    };
    for (const auto& c : cases) {
        const auto sent = posted(xyAction(c.r, c.g, c.b, c.mask));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].x(), c.x) << int(c.r);
        EXPECT_EQ(sent[0].y(), c.y) << int(c.r);
    }
    // Bit 7 with only an x variable: x changes, y stays.
    TriggerActionData xOnly = xyAction(0, 0, 0, 0x80);
    xOnly.daliXVariable = 0;
    const auto sent = posted(xOnly, {intVar(30000)});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].x(), 30000);
    EXPECT_EQ(sent[0].y(), 2000);

    // Kind 9 with two colours out of range: both are logged, nothing is sent.
    DaliMacro rgbwa;
    rgbwa.setInterface(0);
    rgbwa.setAddress(0xFF);
    rgbwa.setRgbwaColour(1, 2, 3, 4, 5, 100);
    TriggerActionData colours = daliAction(ACTION_SET_DALI_LEVEL, rgbwa, 0x6F);
    colours.daliRedVariable = 0;
    colours.daliAmberVariable = 1;
    EXPECT_TRUE(posted(colours, {intVar(300), intVar(-2)}).empty());
    EXPECT_EQ(lineTexts(),
              (std::vector<std::string>{
                  "ACTION DALI Set Level: Captured variable (300) is not a valid red colour",
                  "ACTION DALI Set Level: Captured variable (-2) is not a valid amber colour"}));
}

TEST_F(TriggerDaliActionsTest, LiveOutputOffSendsNothingAndStartupBlocks)
{
    TriggerActionData data = daliAction(ACTION_SET_DALI_LEVEL, level(0x83, 100));
    ASSERT_EQ(posted(data).size(), 1u); // group 3, admitted by the interface's mask
    OutputLive::setReceiver(nullptr);
    EXPECT_TRUE(posted(data).empty());
    EXPECT_TRUE(lineTexts().empty());
    OutputLive::setReceiver(&receiver);
    run(data, {}, true);
    QCoreApplication::sendPostedEvents(&receiver);
    EXPECT_TRUE(receiver.commands.empty());
    const auto lines = triggerLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, 5u);
    EXPECT_EQ(lines[0].text,
              "ACTION DALI Set Level: Output is blocked when running time triggers at startup");
}

// xy from red, green and blue against Python's sRGB (IEC 61966-2-1, D65) conversion in double
// precision, on random colours.
TEST_F(TriggerDaliActionsTest, XyFromRgbMatchesTheSrgbMatrix)
{
    std::mt19937 random(156);
    std::uniform_int_distribution<int> byte(0, 255);
    QStringList arguments;
    std::vector<std::pair<int, int>> computed;
    for (int i = 0; i < 60; ++i) {
        const int r = byte(random), g = byte(random), b = byte(random);
        DaliMacro macro;
        macro.setInterface(0);
        macro.setAddress(0xFF);
        macro.setXyColour(0, 0, 100, static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                          static_cast<std::uint8_t>(b));
        const auto sent = posted(daliAction(ACTION_SET_DALI_LEVEL, macro, 0x07));
        ASSERT_EQ(sent.size(), 1u);
        computed.emplace_back(sent[0].x(), sent[0].y());
        arguments << QStringLiteral("%1,%2,%3").arg(r).arg(g).arg(b);
    }
    QString error;
    const auto output = runPython(QStringLiteral(R"(
import sys
m = ((0.4124, 0.3576, 0.1805), (0.2126, 0.7152, 0.0722), (0.0193, 0.1192, 0.9505))
for arg in sys.argv[1:]:
    rgb = [int(v) / 255.0 for v in arg.split(',')]
    X, Y, Z = (sum(row[i] * rgb[i] for i in range(3)) for row in m)
    S = X + Y + Z
    print(0 if S == 0 else int(65535 * X / S), 0 if S == 0 else int(65535 * Y / S))
)"),
                                  arguments, &error);
    ASSERT_TRUE(output.has_value()) << error.toStdString();
    const QStringList lines = output->split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), static_cast<int>(computed.size()));
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList xy = lines[i].split(QLatin1Char(' '));
        EXPECT_NEAR(computed[i].first, xy[0].toInt(), 3) << arguments[i].toStdString();
        EXPECT_NEAR(computed[i].second, xy[1].toInt(), 3) << arguments[i].toStdString();
    }
}

} // namespace
