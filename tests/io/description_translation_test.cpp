#include "io/description_vocabulary.h"
#include "io/trigger_description.h"

#include "trigger_test_support.h"

#include "model/trigger_type.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

using TriggerTest::TriggerDatabaseTest;

// A translation compiled by lrelease beside the tests: the descriptions read their templates
// in "QObject" and the lunar events in "LunarEvent", and nothing else changes.
class DescriptionTranslationTest : public TriggerDatabaseTest
{
protected:
    void SetUp() override
    {
        TriggerDatabaseTest::SetUp();
        ASSERT_TRUE(translator.load(QDir(QCoreApplication::applicationDirPath())
                                        .filePath(QStringLiteral("description_texts_test.qm"))));
        QCoreApplication::installTranslator(&translator);
    }
    void TearDown() override
    {
        QCoreApplication::removeTranslator(&translator);
        TriggerDatabaseTest::TearDown();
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

} // namespace
