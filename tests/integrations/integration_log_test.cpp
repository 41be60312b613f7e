// The interaction log: sentences end with one full stop and a delivery is one line.
#include "integration_test_support.h"

#include <gtest/gtest.h>

namespace {

using IntegrationTest::IntegrationLogCapture;

TEST(IntegrationLogTest, SentencesGetOneFullStopAndEmptyTextsNone)
{
    QStringList log;
    appendIntegrationLogLine(log, QStringLiteral("The scene matches."));
    appendIntegrationLogLine(log, QStringLiteral("The scene lookup is empty"));
    appendIntegrationLogLine(log, QString());
    EXPECT_EQ(log, (QStringList{QStringLiteral("The scene matches."),
                                QStringLiteral("The scene lookup is empty.")}));
}

TEST(IntegrationLogTest, AFlushWritesOneLineAndEmptiesTheList)
{
    IntegrationLogCapture captured;
    QStringList log;
    flushIntegrationLog(log);
    EXPECT_TRUE(captured.take().empty());

    // A name with a printf directive is written as it stands.
    log << QStringLiteral("Foyer %s 100% activated.") << QStringLiteral("Activating Ü.");
    flushIntegrationLog(log);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(captured.take(), std::vector<std::string>{"Foyer %s 100% activated. Activating Ü."});
}

} // namespace
