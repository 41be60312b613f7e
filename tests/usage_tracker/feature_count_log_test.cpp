// A GUI feature counter that rolls back its own transaction after a database error writes the
// error to the debug log and does not throw.
#include "usage_tracker_fixture.h"

#include "archive/array_definition.h"

#include <QStringList>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace {

QStringList featureCountLines;

void collectFeatureCountLines(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtDebugMsg && text.startsWith(QStringLiteral("UsageTracker: GUI feature count")))
        featureCountLines << text;
}

// A default database without the usage array: the record lookup fails with an archive error.
class FeatureCountLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const Archive::ArrayDefinition definitions[] = {{0, 0x80000000u, "misc", 23}, {-1}};
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("feature count log");
        dbId = Archive::Database::create(settings, definitions);
        Archive::Database::setDefaultId(dbId);
        featureCountLines.clear();
        previous = qInstallMessageHandler(collectFeatureCountLines);
    }
    void TearDown() override
    {
        qInstallMessageHandler(previous);
        Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
    }
    int dbId = -1;
    QtMessageHandler previous = nullptr;
};

TEST_F(FeatureCountLogTest, SwallowedErrorIsLoggedOnce)
{
    EXPECT_NO_THROW(UsageTracker::addGuiFeatureUsage(5));
    ASSERT_EQ(featureCountLines.size(), 1);
    EXPECT_TRUE(featureCountLines[0].startsWith(
        QStringLiteral("UsageTracker: GUI feature count of 5 not changed: ")))
        << featureCountLines[0].toStdString();
    EXPECT_NO_THROW(UsageTracker::removeGuiFeatureAvailable(51));
    ASSERT_EQ(featureCountLines.size(), 2);
    EXPECT_TRUE(featureCountLines[1].contains(QStringLiteral("count of 51")));
}

// Inside the caller's transaction the error is thrown on, not logged.
TEST_F(FeatureCountLogTest, ThrownErrorIsNotLogged)
{
    Archive::EditTransaction transaction(dbId);
    EXPECT_THROW(UsageTracker::addGuiFeatureUsage(5), Archive::archive_exception);
    EXPECT_TRUE(featureCountLines.isEmpty());
}

} // namespace
