// The product's names, file names and the release-feed address that follows its one setting.
#include "widgets/util/product_constants.h"

#include "appengine/online_notification_monitor.h"
#include "support/settings_sandbox.h"

#include <QCoreApplication>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

TEST(ProductConstantsTest, NamesAndFileNamesAreTheProductsOwn)
{
    struct Case
    {
        const QString& constant;
        const char* expected;
    };
    const Case cases[] = {
        {ProductConstants::editionProductNames[0], "Solvanter Create"},
        {ProductConstants::editionProductNames[1], "Veloran Tessaro"},
        {ProductConstants::editionProductNames[2], "Brisol DMX Schemora"},
        {ProductConstants::editionProductNames[3], "Quarne Tolla"},
        {ProductConstants::organisationName, "Veloran Controls"},
        {ProductConstants::applicationName, "Tessaro"},
        {ProductConstants::productFullName, "Veloran Tessaro"},
        {ProductConstants::otherProductFullName, "Veloran Schemora"},
        {ProductConstants::projectFileExtension, "tsproj"},
        {ProductConstants::controllerProductName, "Tessaro Control"},
        {ProductConstants::firmwareImageNames[0], "muvd4.app"},
        {ProductConstants::firmwareImageNames[1], "muvg4.app"},
        {ProductConstants::firmwareImageNames[2], "gnl.app"},
        {ProductConstants::firmwareImageNames[3], "gnv.app"},
        {ProductConstants::releaseFeedPath, "/tessaro_notifications.json"},
        {ProductConstants::supportWidgetAddress, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.constant, QString::fromUtf8(c.expected)) << c.expected;
}

TEST(ProductConstantsTest, DeploymentAddressesAreEmptyUnlessConfigured)
{
    EXPECT_TRUE(ProductConstants::makerWebAddress.isEmpty());
    EXPECT_TRUE(ProductConstants::supportEmailAddress.isEmpty());
    EXPECT_TRUE(ProductConstants::supportEmailLink().isEmpty());
}

TEST(ProductConstantsTest, ReleaseFeedIsTheOneConfiguredAddress)
{
    useTemporarySettings();
    const QString previous = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("product-constants-tests"));
    QSettings().clear();
    EXPECT_TRUE(ProductConstants::releaseFeedUrl().isEmpty());

    const QString address = QStringLiteral("https://updates.example/tessaro_notifications.json");
    QSettings().setValue(QStringLiteral("Online/ReleaseFeedAddress"), address);
    EXPECT_EQ(ProductConstants::releaseFeedUrl(), QUrl(address));
    EXPECT_EQ(ProductConstants::releaseFeedUrl(),
              OnlineNotificationMonitor::configuredFeedAddress());
    EXPECT_EQ(ProductConstants::releaseFeedUrl().path(), ProductConstants::releaseFeedPath);

    QSettings().clear();
    QCoreApplication::setApplicationName(previous);
}

} // namespace
