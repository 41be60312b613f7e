#include "io/action_description.h"
#include "io/action_description_helpers.h"
#include "io/action_naming_tables.h"
#include "io/description_vocabulary.h"
#include "io/trigger_description.h"

#include "trigger_action_test_support.h"

#include "model/trigger_action.h"
#include "model/trigger_type.h"
#include "protocols/dali_texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

using TriggerTest::TriggerActionTest;

// A translation compiled by lrelease beside the tests: the descriptions read their templates
// in "QObject" and the lunar events in "LunarEvent", and nothing else changes.
class DescriptionTranslationTest : public TriggerActionTest
{
protected:
    void SetUp() override
    {
        TriggerActionTest::SetUp();
        ASSERT_TRUE(translator.load(QDir(QCoreApplication::applicationDirPath())
                                        .filePath(QStringLiteral("description_texts_test.qm"))));
        QCoreApplication::installTranslator(&translator);
    }
    void TearDown() override
    {
        QCoreApplication::removeTranslator(&translator);
        TriggerActionTest::TearDown();
    }

    QString startup(std::int32_t controller)
    {
        TriggerData data = dataOf(TRIGGER_STARTUP);
        data.controller = controller;
        return triggerDescription(addTrigger(0, data), 0);
    }

    QTranslator translator;
};

TEST_F(DescriptionTranslationTest, ExactlyTheTranslatedTextsChange)
{
    EXPECT_EQ(startup(CONTROLLER_ANY), "Beim Start");
    EXPECT_EQ(startup(CONTROLLER_LOCAL), "At startup on local controller");
    EXPECT_EQ(lunarEventName(0), "Neumond");
    EXPECT_EQ(lunarEventName(2), "Full Moon");
    EXPECT_EQ(timeOfDayText(1, 0), "Sonnenuntergang");
    // The time points are read in "QObject", not "AstronomicalEvent".
    EXPECT_EQ(timeOfDayText(0, 0), "sunrise");
}

// The disambiguated action texts are looked up with their disambiguation; the DALI "Off" of
// the "Dali" context and the touch station's "Enable %1" stay as they are.
TEST_F(DescriptionTranslationTest, ActionDisambiguations)
{
    EXPECT_EQ(hjuButtonLedEffectName(0), "LED-Aus");
    EXPECT_EQ(hjuButtonLedEffectName(1), "Static");
    EXPECT_EQ(Dali::relativeLevelCommandName(0), "Off");
    EXPECT_EQ(actionTr("Off", "HJU Button LED Effect"), "LED-Aus");

    auto describeAction = [this](std::int32_t type) {
        TriggerAction action;
        action.data().setType(type);
        action.data().enabled = true;
        action.data().outputKind = 0;
        return describeTriggerAction(add(action), 0);
    };
    EXPECT_EQ(describeAction(ACTION_DISABLE_OUTPUT), "???: Einschalten");
    EXPECT_TRUE(describeAction(ACTION_DISABLE_WKR).startsWith("Enable "));
}

} // namespace
