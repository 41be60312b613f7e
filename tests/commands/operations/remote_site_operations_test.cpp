#include "support/kind_table_database.h"
#include "support/stream_bytes.h"

#include "commands/operations/remote_site_operations.h"

#include "model/cloud_connection.h"
#include "model/project_cloud_connection.h"
#include "model/project_properties.h"

#include "archive/object_access.h"

#include <QByteArray>

#include <memory>

namespace {

using Connection = std::shared_ptr<const CloudConnection>;

const QByteArray token("Bearer 5ecret-t0ken");

// The values of a linked site; each test changes one.
struct Values
{
    QByteArray origin = "portal.example";
    QString apiDomain = QStringLiteral("api.portal.example");
    QString userId = QStringLiteral("ana@site.example");
    QString siteId = QStringLiteral("site-41");
    QString siteName = QStringLiteral("Harbour Offices");
    QByteArray authorization = token;

    Connection make() const
    {
        return std::make_shared<const CloudConnection>(origin, apiDomain, userId, siteId, siteName,
                                                       authorization);
    }
};

// A project with its properties (as a new project has them: the default portal's hosts) and
// the empty connection holder.
class RemoteSiteOperations : public KindTableDatabaseTest
{
protected:
    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        edit([] {
            auto properties = Archive::ObjectPtr<ProjectProperties>::create();
            properties->setRemoteSiteOrigin(QStringLiteral("portal.example"));
            properties->setRemoteSiteApiDomain(QStringLiteral("api.portal.example"));
            properties->setUserName(QStringLiteral("Harbour lighting"));
            Archive::ObjectId id = ProjectProperties::singletonId;
            Archive::addObject(0, id, properties);
            id = ProjectCloudConnection::fixedId;
            Archive::addObject(37, id, Archive::ObjectPtr<ProjectCloudConnection>::create());
        });
    }

    void store(const Connection& connection)
    {
        edit([&] { TovikOperations::setCloudConnection(connection); });
    }

    static Archive::ConstObjectPtr<ProjectProperties> properties()
    {
        return Archive::findObject<ProjectProperties>(ProjectProperties::singletonId);
    }

    static Archive::ConstObjectPtr<ProjectCloudConnection> holder()
    {
        return Archive::findObject<ProjectCloudConnection>(ProjectCloudConnection::fixedId);
    }

    static QByteArray propertiesBytes()
    {
        return StreamBytes::writeBytes([](OutStream& out) { properties()->streamOut(out); });
    }
};

TEST_F(RemoteSiteOperations, WithoutAConnectionOnlyASiteIdDiffers)
{
    EXPECT_FALSE(TovikOperations::cloudConnectionDiffers(nullptr));
    store(Values().make());
    EXPECT_TRUE(TovikOperations::cloudConnectionDiffers(nullptr));
    store(nullptr);
    EXPECT_FALSE(TovikOperations::cloudConnectionDiffers(nullptr));
}

TEST_F(RemoteSiteOperations, AConnectionDiffersInAnyOfItsValues)
{
    const Connection stored = Values().make();
    store(stored);
    EXPECT_FALSE(TovikOperations::cloudConnectionDiffers(stored));
    EXPECT_FALSE(TovikOperations::cloudConnectionDiffers(Values().make()));

    struct Case
    {
        const char* what;
        void (*change)(Values&);
    };
    const Case cases[] = {
        {"origin case", [](Values& v) { v.origin = "Portal.example"; }},
        {"API domain", [](Values& v) { v.apiDomain = QStringLiteral("api2.portal.example"); }},
        {"site id", [](Values& v) { v.siteId = QStringLiteral("site-42"); }},
        {"user", [](Values& v) { v.userId = QStringLiteral("ben@site.example"); }},
        {"site name", [](Values& v) { v.siteName = QStringLiteral("Harbour"); }},
        {"token", [](Values& v) { v.authorization = "Bearer other"; }},
        // The saved text ends at the zero byte, the held origin does not.
        {"bytes after a zero", [](Values& v) { v.origin.append('\0').append("x"); }},
    };
    for (const Case& c : cases) {
        Values changed;
        c.change(changed);
        EXPECT_TRUE(TovikOperations::cloudConnectionDiffers(changed.make())) << c.what;
    }
}

TEST_F(RemoteSiteOperations, WithoutAHeldConnectionTheSameSettingsStillDiffer)
{
    edit([] {
        auto saved = Archive::editObject<ProjectProperties>(ProjectProperties::singletonId);
        saved->setRemoteSiteLinkText(QStringLiteral("site-41"));
    });
    EXPECT_TRUE(TovikOperations::cloudConnectionDiffers(Values().make()));
}

TEST_F(RemoteSiteOperations, StoringSavesTheSiteAndSharesTheConnection)
{
    Values latin;
    latin.origin = QByteArray("portal-\xE9t\xE9.example") + QByteArray(1, '\0') + "tail";
    const Connection connection = latin.make();
    store(connection);
    const auto saved = properties();
    EXPECT_EQ(saved->remoteSiteOrigin(), QString::fromLatin1("portal-\xE9t\xE9.example"));
    EXPECT_EQ(saved->remoteSiteApiDomain(), latin.apiDomain);
    EXPECT_EQ(saved->remoteSiteExtraText(), latin.siteName);
    EXPECT_EQ(saved->remoteSiteLinkText(), latin.siteId);
    EXPECT_EQ(saved->getUserName(), QStringLiteral("Harbour lighting"));
    // The very object, not a copy.
    EXPECT_EQ(holder()->connection(), connection);
    EXPECT_FALSE(TovikOperations::cloudConnectionDiffers(connection));
}

TEST_F(RemoteSiteOperations, TheLoginNeverReachesTheSavedProperties)
{
    store(Values().make());
    const QByteArray bytes = propertiesBytes();
    // Neither the token nor the user, as bytes or as text in either byte order.
    for (const QByteArray& secret : {token, Values().userId.toLatin1()}) {
        QByteArray bigEndian, littleEndian;
        for (const char c : secret) {
            bigEndian.append('\0').append(c);
            littleEndian.append(c).append('\0');
        }
        EXPECT_FALSE(bytes.contains(secret)) << secret.constData();
        EXPECT_FALSE(bytes.contains(bigEndian)) << secret.constData();
        EXPECT_FALSE(bytes.contains(littleEndian)) << secret.constData();
    }
}

TEST_F(RemoteSiteOperations, ANewTokenAloneIsStoredWhileTheSettingsStay)
{
    store(Values().make());
    const QByteArray before = propertiesBytes();
    Values renewed;
    renewed.authorization = "Bearer renewed";
    const Connection connection = renewed.make();
    ASSERT_TRUE(TovikOperations::cloudConnectionDiffers(connection));
    store(connection);
    EXPECT_EQ(propertiesBytes(), before);
    EXPECT_EQ(holder()->connection(), connection);
}

TEST_F(RemoteSiteOperations, AnEqualConnectionLeavesTheHolderAlone)
{
    const Connection stored = Values().make();
    store(stored);
    edit([&] {
        TovikOperations::setCloudConnection(Values().make());
        EXPECT_EQ(Archive::findCurrentObject<ProjectCloudConnection>(34),
                  Archive::findObject<ProjectCloudConnection>(34));
    });
    EXPECT_EQ(holder()->connection(), stored);
}

TEST_F(RemoteSiteOperations, RemovingTheLinkClearsOnlyTheSiteId)
{
    store(Values().make());
    store(nullptr);
    const auto saved = properties();
    EXPECT_TRUE(saved->remoteSiteLinkText().isEmpty());
    EXPECT_EQ(saved->remoteSiteOrigin(), QStringLiteral("portal.example"));
    EXPECT_EQ(saved->remoteSiteApiDomain(), QStringLiteral("api.portal.example"));
    EXPECT_EQ(saved->remoteSiteExtraText(), QStringLiteral("Harbour Offices"));
    EXPECT_FALSE(holder()->connection());
    EXPECT_FALSE(TovikOperations::cloudConnectionDiffers(nullptr));
}

TEST_F(RemoteSiteOperations, AProjectWithoutTheHolderStillSavesTheSite)
{
    edit([] {
        Archive::removeObject(37, Archive::findCurrentObject<ProjectCloudConnection>(
                                      ProjectCloudConnection::fixedId));
    });
    store(Values().make());
    EXPECT_EQ(properties()->remoteSiteLinkText(), QStringLiteral("site-41"));
    EXPECT_TRUE(TovikOperations::cloudConnectionDiffers(Values().make()));
}

} // namespace
