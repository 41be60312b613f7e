// The remote-site client against replies of the wrong shape from the loopback portal: every
// member of every reply it reads left out or replaced by a value of each other JSON type, very
// large bodies and lists, ids that are no plain path segment and a portal that cannot be
// reached. Each must end in one result, a failure pair or values that are either right or
// empty, and no crash.
#include "model/cloud_connection.h"

#include "support/cloud_promise_wait.h"
#include "support/remote_site_portal.h"

#include <QJsonArray>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace CloudHostileTesting {

QJsonObject hostileScenario()
{
    return QJsonDocument::fromJson(R"({
      "accounts": {"plain@test": {"password": "pw-plain-1", "id": "user-1"}},
      "sites": [{"id": "s1", "attributes": {"name": "First"}}],
      "details": {"d1": {}}
    })")
        .object();
}

// One place in a document: object member names and array positions from the top.
using JsonPath = std::vector<QJsonValue>;

QJsonValue replacedAt(const QJsonValue& value, const JsonPath& path, std::size_t depth,
                      const QJsonValue& replacement)
{
    if (depth == path.size())
        return replacement;
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        const QString name = path[depth].toString();
        object.insert(name, replacedAt(object.value(name), path, depth + 1, replacement));
        return object;
    }
    QJsonArray array = value.toArray();
    const int index = path[depth].toInt();
    array.replace(index, replacedAt(array.at(index), path, depth + 1, replacement));
    return array;
}

void collectPlaces(const QJsonValue& value, JsonPath& path,
                   std::vector<std::pair<JsonPath, QJsonValue::Type>>& places)
{
    places.emplace_back(path, value.type());
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            path.emplace_back(it.key());
            collectPlaces(it.value(), path, places);
            path.pop_back();
        }
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (int i = 0; i < array.size(); ++i) {
            path.emplace_back(i);
            collectPlaces(array.at(i), path, places);
            path.pop_back();
        }
    }
}

struct JsonVariant
{
    QString where;
    QJsonValue document;
};

// The document with one value (the whole document included) replaced by a value of another
// JSON type, for every value and every other type, and with each object member left out.
std::vector<JsonVariant> wrongTypeVariants(const QJsonObject& document)
{
    const std::pair<const char*, QJsonValue> others[] = {{"a number", QJsonValue(7)},
                                                         {"a string", QJsonValue("x")},
                                                         {"null", QJsonValue(QJsonValue::Null)},
                                                         {"a boolean", QJsonValue(true)},
                                                         {"an array", QJsonValue(QJsonArray())},
                                                         {"an object", QJsonValue(QJsonObject())}};
    std::vector<std::pair<JsonPath, QJsonValue::Type>> places;
    JsonPath path;
    collectPlaces(document, path, places);
    std::vector<JsonVariant> variants;
    for (const auto& place : places) {
        QString where;
        for (const QJsonValue& step : place.first)
            where += step.isString() ? "." + step.toString() : QString("[%1]").arg(step.toInt());
        // A member left out (an undefined value removes it from its object).
        if (!place.first.empty() && place.first.back().isString())
            variants.push_back(
                {where + " missing", replacedAt(document, place.first, 0, QJsonValue::Undefined)});
        for (const auto& other : others) {
            if (other.second.type() == place.second)
                continue;
            variants.push_back(
                {(where.isEmpty() ? QString("the document") : where) + " as " + other.first,
                 replacedAt(document, place.first, 0, other.second)});
        }
    }
    return variants;
}

// What one request delivered, its value flattened into texts.
struct Outcome
{
    int calls = 0;
    QString message;
    QStringList fields;
};

template <typename T>
Outcome outcomeOf(const CloudConnection::PromisePtr<T>& promise, const QObject* context,
                  const std::function<QStringList(const T&)>& flatten)
{
    const CloudResult<T> result = await(promise, context);
    return {result.calls, result.message, result.value ? flatten(*result.value) : QStringList()};
}

// Each value is the right one or the empty one, or the list is gone altogether.
bool rightOrEmpty(const QStringList& got, const QStringList& right, const QStringList& empty)
{
    if (got.isEmpty())
        return true;
    if (got.size() % right.size() != 0)
        return false;
    for (int i = 0; i < got.size(); ++i) {
        const int field = i % right.size();
        if (got[i] != right[field] && got[i] != empty[field])
            return false;
    }
    return true;
}

class CloudHostileRepliesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(portal.ok());
        connection.setOriginDomain("web.portal.test");
        connection.setApiDomain(QStringLiteral("portal.test"));
    }
    void TearDown() override { EXPECT_TRUE(portal.tunnel().refused().isEmpty()); }

    void logIn()
    {
        const auto result = await(connection.login("plain@test", "pw-plain-1"), &context);
        ASSERT_EQ(result.value, Cloud::LoggedIn) << result.message.toStdString();
    }
    // The replies of the next requests (times of them) to the path are the document; the
    // overrides before are dropped, so that the portal's scenario stays small.
    void answerNext(const QString& path, const QJsonValue& document, int times = 1)
    {
        QJsonObject scenario = hostileScenario();
        scenario.insert("overrides", QJsonArray{QJsonObject{
                                         {"path", path}, {"times", times}, {"body", document}}});
        portal.setScenario(scenario);
    }

    RemoteSitePortal portal{hostileScenario()};
    CloudConnection connection;
    QObject context;
};

TEST_F(CloudHostileRepliesTest, EveryMemberOfTheWrongTypeGivesTheRightOrTheEmptyValue)
{
    logIn();
    connection.setSiteId("s1");
    const QByteArray authorization = connection.authorization();
    const QString token = QString::fromUtf8(authorization.mid(7));
    struct Operation
    {
        const char* path;
        const char* reply;
        QStringList right;
        QStringList empty;
        std::function<Outcome()> run;
    };
    const QString nullTask = QUuid().toString();
    const std::vector<Operation> operations = {
        {"/users/user-1/projects",
         R"({"data": [{"id": "s1", "attributes": {"name": "First"}}], "meta": {"token": "%1"}})",
         {"s1", "First"},
         {"", ""},
         [&] {
             return outcomeOf<std::vector<Cloud::Site>>(connection.queryCloudSites(), &context,
                                                        [](const std::vector<Cloud::Site>& l) {
                                                            QStringList f;
                                                            for (const Cloud::Site& site : l)
                                                                f << site.id << site.name;
                                                            return f;
                                                        });
         }},
        {"/projects/s1/logical_devices",
         R"({"data": [{"id": "d1", "attributes": {"name": "One", "model": "MUV 80",
             "serialNumber": "A1", "manufacturerName": "Selvane", "online": true}}]})",
         {"d1", "One", "101", "A1", "1", "true"},
         {"", "", "0", "", "0", "false"},
         [&] {
             return outcomeOf<std::vector<Cloud::Device>>(
                 connection.queryCloudDevices(), &context, [](const std::vector<Cloud::Device>& l) {
                     QStringList f;
                     for (const Cloud::Device& d : l)
                         f << d.id << d.name << QString::number(d.key.deviceType) << d.key.serial
                           << QString::number(d.brand) << (d.online ? "true" : "false");
                     return f;
                 });
         }},
        {"/projects/s1/tasks",
         R"({"data": [{"id": "{11111111-2222-3333-4444-555555555555}",
             "attributes": {"name": "T"}}]})",
         {"{11111111-2222-3333-4444-555555555555}", "T"},
         {nullTask, ""},
         [&] {
             return outcomeOf<std::vector<Cloud::Task>>(
                 connection.queryCloudTasks(), &context, [](const std::vector<Cloud::Task>& l) {
                     QStringList f;
                     for (const Cloud::Task& task : l)
                         f << task.id.toString() << task.name;
                     return f;
                 });
         }},
        {"/logical_devices/d1",
         R"({"data": {"attributes": {"reported": {"sw": {"fw": "2.10.1"},
             "if": {"dmx": {"ccmax": 512}}}}}})",
         {QString::number(0x00010A02), "512"},
         {"0", "0"},
         [&] {
             return outcomeOf<Cloud::DeviceDetails>(
                 connection.getDeviceDetails("d1"), &context, [](const Cloud::DeviceDetails& d) {
                     return QStringList{QString::number(d.firmwareVersion),
                                        QString::number(d.dmxChannelCountMax)};
                 });
         }},
        {"/logical_devices/connection_data",
         R"({"meta": {"deviceToken": "a", "cognitoUsername": "b", "cognitoPassword": "c",
             "userPoolId": "d"}})",
         {"a", "b", "c", "d"},
         {"", "", "", ""},
         [&] {
             return outcomeOf<QString>(connection.createDevice("New"), &context,
                                       [](const QString& key) { return key.split('.'); });
         }},
        {"/logical_devices/d1/file_uploads",
         R"({"data": {"attributes": {"files": [{"bucket": "b1", "path": "p1"}]}}})",
         {"b1", "p1"},
         {"", ""},
         [&] {
             return outcomeOf<std::vector<CloudConnection::FileUploadTarget>>(
                 connection.fileUpload("d1", {{"a.proj", CloudConnection::ProjectFile}}), &context,
                 [](const std::vector<CloudConnection::FileUploadTarget>& l) {
                     QStringList f;
                     for (const auto& target : l)
                         f << target.bucket << target.path;
                     return f;
                 });
         }},
        {"/file_uploads/sign",
         R"({"data": {"attributes": {"signature": "s", "accessKeyId": "k"}}})",
         {"s", "k"},
         {"", ""},
         [&] {
             return outcomeOf<CloudConnection::SignerResponse>(
                 connection.fileUploadSign("20260101T000000Z", "to sign"), &context,
                 [](const CloudConnection::SignerResponse& r) {
                     return QStringList{QString::fromUtf8(r.signature),
                                        QString::fromUtf8(r.accessKeyId)};
                 });
         }},
        {"/users/current",
         R"({"data": {"id": "user-1"}})",
         {"user-1"},
         {""},
         [&] {
             const CloudResult<bool> result = await(connection.cacheUserId(), &context);
             return Outcome{result.calls, result.message,
                            result.value == true ? QStringList{connection.userId()}
                                                 : QStringList{"failed"}};
         }},
    };
    int variantCount = 0;
    for (const Operation& operation : operations) {
        QString text = QString::fromLatin1(operation.reply);
        text.replace(QLatin1String("%1"), token);
        const QJsonObject reply = QJsonDocument::fromJson(text.toUtf8()).object();
        ASSERT_FALSE(reply.isEmpty()) << operation.path;
        for (const JsonVariant& variant : wrongTypeVariants(reply)) {
            answerNext(operation.path, variant.document);
            const Outcome outcome = operation.run();
            const std::string where =
                std::string(operation.path) + ": " + variant.where.toStdString();
            ASSERT_EQ(outcome.calls, 1) << where;
            EXPECT_EQ(outcome.message, "") << where;
            EXPECT_TRUE(rightOrEmpty(outcome.fields, operation.right, operation.empty))
                << where << ": " << outcome.fields.join('|').toStdString();
            // A token that is not a string keeps the one in force.
            EXPECT_EQ(connection.authorization(), authorization) << where;
            ++variantCount;
        }
        // The user id request may have emptied the user id.
        if (!connection.isConnected())
            logIn();
    }
    EXPECT_GT(variantCount, 150);
}

TEST_F(CloudHostileRepliesTest, PermissionRepliesOfTheWrongShapeGrantOnlyKnownFlags)
{
    logIn();
    connection.setSiteId("s1");
    const QJsonObject grants = QJsonDocument::fromJson(R"({"data": {
        "logical_device:file:add": {"resources": [
          {"resource_type": "logical_device", "resource_id": "d1", "recipients": [
            {"recipient_type": "user", "recipient_id": "user-1", "allowed": true},
            {"recipient_type": "user", "recipient_id": "*", "allowed": false}]}]},
        "logical_device:file:transfer": {"resources": [
          {"resource_type": "logical_device", "resource_id": "d2", "recipients": [
            {"recipient_type": "user", "recipient_id": "*", "allowed": true}]}]}}})")
                                   .object();
    const auto known = Cloud::DevicePermission::FileAdd | Cloud::DevicePermission::FileTransfer;
    for (const JsonVariant& variant : wrongTypeVariants(grants)) {
        // The same document answers all three requests.
        answerNext("/permissions/", variant.document, 3);
        const auto result = await(connection.getDevicePermissions({"d1", "d2"}), &context);
        const std::string where = variant.where.toStdString();
        ASSERT_EQ(result.calls, 1) << where;
        EXPECT_EQ(result.message, "") << where;
        ASSERT_TRUE(result.value.has_value()) << where;
        std::set<QString> ids;
        for (const auto& entry : *result.value) {
            ids.insert(entry.first);
            EXPECT_EQ(entry.second & ~known, QFlags<Cloud::DevicePermission>()) << where;
        }
        EXPECT_EQ(ids, (std::set<QString>{"d1", "d2"})) << where;
    }
}

TEST_F(CloudHostileRepliesTest, ALoginReplyOfTheWrongShapeLogsInOrAsksForTheCode)
{
    const QJsonObject reply =
        QJsonDocument::fromJson(R"({"meta": {"two_factor_status": "active"}})").object();
    logIn();
    for (const JsonVariant& variant : wrongTypeVariants(reply)) {
        answerNext("/authenticate", variant.document);
        const auto result = await(connection.login("plain@test", "pw-plain-1"), &context);
        const std::string where = variant.where.toStdString();
        ASSERT_EQ(result.calls, 1) << where;
        EXPECT_EQ(result.message, "") << where;
        EXPECT_TRUE(result.value == Cloud::LoggedIn || result.value == Cloud::TwoFactorRequired)
            << where;
    }
}

TEST_F(CloudHostileRepliesTest, LargeBodiesAndListsAreReadWhole)
{
    logIn();
    connection.setSiteId("s1");
    portal.addOverride(QJsonDocument::fromJson(
                           R"({"path": "/projects/s1/logical_devices", "devices": 100000,
                               "times": 1})")
                           .object());
    const auto devices = await(connection.queryCloudDevices(), &context);
    EXPECT_EQ(devices.message, "");
    ASSERT_EQ(devices.value->size(), 100000u);
    EXPECT_EQ(devices.value->back().id, "d99999");
    EXPECT_EQ(devices.value->back().key.deviceType, 101);
    EXPECT_EQ(devices.value->back().key.serial, "S99999");
    EXPECT_EQ(devices.value->back().brand, 1);
    EXPECT_TRUE(devices.value->back().online);

    // Ten million bytes of zeros: as many sites without id or name.
    portal.addOverride(
        QJsonDocument::fromJson(R"({"path": "/users/", "huge": 10000000, "times": 1})").object());
    const auto sites = await(connection.queryCloudSites(), &context);
    EXPECT_EQ(sites.message, "");
    ASSERT_EQ(sites.value->size(), 5000001u);
    EXPECT_TRUE(sites.value->front().id.isEmpty());
}

TEST_F(CloudHostileRepliesTest, IdsGoOutAsOneSegmentOrAreRefusedForEveryRequestThatInsertsOne)
{
    logIn();
    const QByteArray authorization = connection.authorization();
    struct Request
    {
        const char* pattern;
        std::function<CloudResult<bool>(CloudConnection&, const QString&)> run;
    };
    const auto done = [](auto result) {
        return CloudResult<bool>{true, result.message, result.calls};
    };
    const std::vector<Request> requests = {
        {"/users/%1/projects",
         [&](CloudConnection& c, const QString&) {
             return done(await(c.queryCloudSites(), &context));
         }},
        {"/projects/%1/logical_devices",
         [&](CloudConnection& c, const QString&) {
             return done(await(c.queryCloudDevices(), &context));
         }},
        {"/projects/%1/tasks",
         [&](CloudConnection& c, const QString&) {
             return done(await(c.queryCloudTasks(), &context));
         }},
        {"/logical_devices/%1?fields%5BlogicalDevices%5D=reported",
         [&](CloudConnection& c, const QString& id) {
             return done(await(c.getDeviceDetails(id), &context));
         }},
        {"/logical_devices/%1/file_uploads",
         [&](CloudConnection& c, const QString& id) {
             return done(await(c.fileUpload(id, {}), &context));
         }},
        {"/logical_devices/%1/file_uploads/transfer",
         [&](CloudConnection& c, const QString& id) {
             return done(await(c.scheduleFileTransfer(id, {}), &context));
         }},
    };
    const std::pair<const char*, const char*> ids[] = {
        {"a/b", "a%2Fb"}, {"q?x", "q%3Fx"}, {"h#y", "h%23y"}, {"p%z", "p%25z"},
        {"..x", "..x"},   {".", nullptr},   {"..", nullptr}};
    for (const auto& id : ids) {
        // The id serves as user, site and device id alike.
        CloudConnection client("web.portal.test", "portal.test", id.first, id.first, QString(),
                               authorization);
        for (const Request& request : requests) {
            const int before = portal.requests().size();
            const CloudResult<bool> result = request.run(client, id.first);
            const std::string where = std::string(request.pattern) + " with " + id.first;
            ASSERT_EQ(result.calls, 1) << where;
            const QList<QJsonObject> sent = portal.requests().mid(before);
            if (!id.second) {
                EXPECT_EQ(result.message, "Invalid identifier") << where;
                EXPECT_TRUE(sent.isEmpty()) << where;
                continue;
            }
            ASSERT_EQ(sent.size(), 1) << where;
            EXPECT_EQ(sent[0].value("path").toString(), QString(request.pattern).arg(id.second))
                << where;
        }
    }
}

TEST_F(CloudHostileRepliesTest, APortalThatCannotBeReachedIsAConnectionErrorAndChangesNothing)
{
    logIn();
    connection.setSiteId("s1");
    quint16 closedPort = 0;
    {
        QTcpServer server;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        closedPort = server.serverPort();
    }
    portal.tunnel().add(QStringLiteral("down.test:443"), closedPort);
    CloudConnection down("web.portal.test", "down.test", connection.userId(), "s1", "Main",
                         connection.authorization());
    const auto before = down.clone();
    const auto sites = await(down.queryCloudSites(), &context);
    ASSERT_EQ(sites.calls, 1);
    EXPECT_EQ(sites.message, "Connection error");
    EXPECT_TRUE(sites.value->empty());
    const auto login = await(down.login("plain@test", "pw-plain-1"), &context);
    ASSERT_EQ(login.calls, 1);
    EXPECT_EQ(login.value, Cloud::Failed);
    EXPECT_EQ(login.message, "Connection error");
    EXPECT_TRUE(down == *before);
}

} // namespace CloudHostileTesting
