#include "model/cloud_connection.h"
#include "model/project_cloud_connection.h"

#include "support/stream_bytes.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

std::unique_ptr<CloudConnection> sampleConnection()
{
    return std::make_unique<CloudConnection>(
        QByteArrayLiteral("portal.example.test"), QStringLiteral("api.example.test"),
        QStringLiteral("user-17"), QStringLiteral("site-4"), QStringLiteral("Main Hall"),
        QByteArrayLiteral("Bearer secret-token"));
}

TEST(CloudConnectionTest, ANewConnectionIsEmptyAndNotConnected)
{
    const CloudConnection connection;
    EXPECT_TRUE(connection.originDomain().isEmpty());
    EXPECT_TRUE(connection.apiDomain().isEmpty());
    EXPECT_TRUE(connection.userId().isEmpty());
    EXPECT_TRUE(connection.siteId().isEmpty());
    EXPECT_TRUE(connection.siteName().isEmpty());
    EXPECT_TRUE(connection.authorization().isEmpty());
    EXPECT_FALSE(connection.isConnected());
    EXPECT_FALSE(connection.isConnectedToSite());
    EXPECT_EQ(connection.parent(), nullptr);
}

TEST(CloudConnectionTest, ConnectedNeedsAUserAndConnectedToSiteASiteToo)
{
    const CloudConnection tokenOnly({}, {}, {}, QStringLiteral("s"), {}, "Bearer t");
    EXPECT_FALSE(tokenOnly.isConnected());
    EXPECT_FALSE(tokenOnly.isConnectedToSite());
    const CloudConnection user({}, {}, QStringLiteral("u"), {}, {}, {});
    EXPECT_TRUE(user.isConnected());
    EXPECT_FALSE(user.isConnectedToSite());
    const CloudConnection site({}, {}, QStringLiteral("u"), QStringLiteral("s"), {}, {});
    EXPECT_TRUE(site.isConnectedToSite());
}

TEST(CloudConnectionTest, ACloneCopiesAllSixValuesAndLivesOnItsOwn)
{
    const auto original = sampleConnection();
    const std::unique_ptr<CloudConnection> copy = original->clone();
    ASSERT_NE(copy.get(), original.get());
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(copy->originDomain(), QByteArrayLiteral("portal.example.test"));
    EXPECT_EQ(copy->apiDomain(), QStringLiteral("api.example.test"));
    EXPECT_EQ(copy->userId(), QStringLiteral("user-17"));
    EXPECT_EQ(copy->siteId(), QStringLiteral("site-4"));
    EXPECT_EQ(copy->siteName(), QStringLiteral("Main Hall"));
    EXPECT_EQ(copy->authorization(), QByteArrayLiteral("Bearer secret-token"));
    EXPECT_TRUE(*copy == *original);
}

// Each row changes one of the six values; every one of them makes the connections differ.
TEST(CloudConnectionTest, EqualOnlyWhenAllSixValuesAreEqual)
{
    const auto base = sampleConnection();
    const std::vector<std::function<std::unique_ptr<CloudConnection>()>> variants = {
        [] {
            return std::make_unique<CloudConnection>("portal.example.tesT", "api.example.test",
                                                     "user-17", "site-4", "Main Hall",
                                                     "Bearer secret-token");
        },
        [] {
            return std::make_unique<CloudConnection>("portal.example.test", "api2.example.test",
                                                     "user-17", "site-4", "Main Hall",
                                                     "Bearer secret-token");
        },
        [] {
            return std::make_unique<CloudConnection>("portal.example.test", "api.example.test",
                                                     "user-18", "site-4", "Main Hall",
                                                     "Bearer secret-token");
        },
        [] {
            return std::make_unique<CloudConnection>("portal.example.test", "api.example.test",
                                                     "user-17", "site-5", "Main Hall",
                                                     "Bearer secret-token");
        },
        [] {
            return std::make_unique<CloudConnection>("portal.example.test", "api.example.test",
                                                     "user-17", "site-4", "Main hall",
                                                     "Bearer secret-token");
        },
        [] {
            return std::make_unique<CloudConnection>("portal.example.test", "api.example.test",
                                                     "user-17", "site-4", "Main Hall",
                                                     QByteArray("Bearer secret-token\0", 20));
        },
    };
    for (std::size_t i = 0; i < variants.size(); ++i) {
        const auto other = variants[i]();
        EXPECT_FALSE(*other == *base) << i;
        EXPECT_TRUE(*other != *base) << i;
    }
    EXPECT_TRUE(*sampleConnection() == *base);
}

TEST(ProjectCloudConnectionTest, HoldsASharedConnectionAndClonesShareIt)
{
    ProjectCloudConnection holder;
    EXPECT_FALSE(holder.connection());
    EXPECT_EQ(getArrayIdForType<ProjectCloudConnection>(), 37u);
    EXPECT_EQ(ProjectCloudConnection::fixedId, 34u);
    EXPECT_EQ(holder.typeCode(), Archive::ObjectBase::staticTypeCode());

    std::shared_ptr<const CloudConnection> shared(sampleConnection());
    holder.setConnection(shared);
    holder.id = 34;
    const std::unique_ptr<ProjectCloudConnection> copy(holder.clone());
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(copy->connection(), shared);

    copy->setConnection(nullptr);
    EXPECT_EQ(holder.connection(), shared);
}

// The token is a live credential: the object writes nothing at all.
TEST(ProjectCloudConnectionTest, WritesNothingSoTheTokenNeverReachesAFile)
{
    ProjectCloudConnection holder;
    holder.setConnection(std::shared_ptr<const CloudConnection>(sampleConnection()));
    const QByteArray bytes =
        StreamBytes::writeBytes([&holder](OutStream& out) { holder.streamOut(out); });
    EXPECT_TRUE(bytes.isEmpty());
}

} // namespace
