// The cloud upload manager against the loopback test portal (which signs with moto's key) and
// moto (checking every signature), with a real node controller holding the site's nodes: the
// refusals, uploads one after the other with their transfers, what moto then holds, the failures
// and cancels, and the manager driven through the upload helper's seam as the helper drives it.
#include "cloud/cloud_upload_manager.h"

#include "appengine/cloud_upload_access.h"
#include "network/node_controller.h"
#include "support/cloud_promise_wait.h"
#include "support/event_wait.h"
#include "support/log_recorder.h"
#include "support/remote_site_portal.h"
#include "support/s3_test_peers.h"

#include <QBuffer>
#include <QEventLoop>
#include <QNetworkInterface>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace CloudUploadTesting {

using namespace S3Testing;

const NodeKey keyOne(101, QStringLiteral("A1"));
const NodeKey keyTwo(102, QStringLiteral("B2"));
const NodeKey keyTransferOnly(103, QStringLiteral("C3"));
const NodeKey keyNoRights(104, QStringLiteral("D4"));
const NodeKey keyUnknown(105, QStringLiteral("E5"));

struct Event
{
    QString kind;
    NodeKey node;
    int result = 0;
    int requestsBefore = 0;
};

class CloudUploadManagerTest : public ::testing::Test
{
protected:
    CloudUploadManagerTest()
        : nodes(
              nullptr, [] { return std::int64_t(100000); },
              [] { return std::vector<NetworkInterfaceMonitor::Interface>(); })
    {
    }
    void SetUp() override
    {
        if (!moto.ok())
            GTEST_SKIP() << moto.skipReason().toStdString();
        ASSERT_TRUE(portal.ok());
        QJsonObject scenario = portal.scenario();
        scenario.insert("signing_key",
                        QJsonObject{{"access_key_id", QString::fromLatin1(moto.accessKeyId())},
                                    {"secret_access_key", QString::fromLatin1(moto.secret())}});
        portal.setScenario(scenario);
        portal.tunnel().add(storageHost(QStringLiteral("bucket-one")) + QStringLiteral(":443"),
                            moto.port());
        connection.setOriginDomain("web.portal.test");
        connection.setApiDomain(QStringLiteral("portal.test"));
        const auto login = await(connection.login("user@test", "pw-user-1"), &context);
        ASSERT_EQ(login.value, Cloud::LoggedIn) << login.message.toStdString();
        addNode(keyOne, "d1", 0x1);
        addNode(keyTwo, "d2", 0x3);
        addNode(keyTransferOnly, "d3", 0x2);
        addNode(keyNoRights, "d4", 0);
        manager = std::make_unique<CloudUploadManager>(&connection, &nodes);
        QObject::connect(manager.get(), &CloudUploadManager::nodeUploadSucceeded,
                         [this](const NodeKey& key) { record("succeeded", key, 0); });
        QObject::connect(manager.get(), &CloudUploadManager::nodeUploadFailed,
                         [this](const NodeKey& key, int result) { record("failed", key, result); });
        QObject::connect(manager.get(), &CloudUploadManager::nodeUploadProgress,
                         [this](const NodeKey& key, int sent, int total) {
                             lastProgress[key.serial] = {sent, total};
                             zeroTotal = zeroTotal || total == 0;
                         });
    }
    void TearDown() override { EXPECT_TRUE(portal.tunnel().refused().isEmpty()); }

    static QJsonObject scenario()
    {
        return QJsonObject{
            {"accounts",
             QJsonObject{{"user@test", QJsonObject{{"password", "pw-user-1"}, {"id", "user-1"}}}}},
            {"file_targets", QJsonArray{QJsonObject{{"bucket", "bucket-one"},
                                                    {"path", "projects/site/project.tsp"}}}}};
    }
    void addNode(const NodeKey& key, const char* deviceId, std::int32_t permissions)
    {
        RemoteSiteInfo site;
        site.siteId = QStringLiteral("s1");
        site.deviceId = QString::fromLatin1(deviceId);
        site.text = QStringLiteral("Main");
        site.online = 1;
        nodes.addRemoteSiteNode(key, 0, {2, 10, 1, 0}, 512, site);
        nodes.setRemoteState(key, permissions);
    }
    void record(const char* kind, const NodeKey& key, int result)
    {
        events.push_back({QString::fromLatin1(kind), key, result, portal.requests().size()});
    }
    static QSharedPointer<QIODevice> device(const QByteArray& bytes)
    {
        auto buffer = QSharedPointer<QBuffer>::create();
        buffer->setData(bytes);
        buffer->open(QIODevice::ReadOnly);
        return buffer;
    }
    QStringList portalPaths(int from = 0) const
    {
        QStringList paths;
        for (const QJsonObject& request : portal.requests().mid(from))
            paths.append(request.value("path").toString());
        return paths;
    }
    int countPaths(const QString& path) const { return portalPaths().count(path); }
    int countStarting(const QString& prefix) const
    {
        int count = 0;
        for (const QString& path : portalPaths())
            count += path.startsWith(prefix) ? 1 : 0;
        return count;
    }
    QByteArray stored(const QString& key)
    {
        LocalSigV4SignerFactory reader(moto.accessKeyId(), moto.secret());
        QNetworkAccessManager network;
        return signedGet(network, reader,
                         ZelkorS3::RequestExecutor::objectUrl(QStringLiteral("eu-west-2"),
                                                              QStringLiteral("bucket-one"), key))
            .body;
    }

    // Puts a fault peer in front of moto that logs every storage request and fails those its
    // rules name.
    void putFrontBeforeStorage()
    {
        front = std::make_unique<S3FaultPeer>(moto.port());
        ASSERT_TRUE(front->ok());
        portal.tunnel().add(storageHost(QStringLiteral("bucket-one")) + QStringLiteral(":443"),
                            front->port());
    }
    // The storage requests so far with the method whose path and query hold the text.
    int sent(const QString& method, const QString& text = QString()) const
    {
        int count = 0;
        for (const QJsonObject& request : front->requests())
            count += request.value("method").toString() == method &&
                             request.value("path").toString().contains(text)
                         ? 1
                         : 0;
        return count;
    }
    // The multipart uploads moto holds open; -1 when it cannot be asked.
    int openUploads()
    {
        LocalSigV4SignerFactory reader(moto.accessKeyId(), moto.secret());
        QNetworkAccessManager network;
        const SignedAnswer open =
            signedGet(network, reader,
                      QUrl(QStringLiteral("https://") + storageHost(QStringLiteral("bucket-one")) +
                           QStringLiteral("/?uploads")));
        if (open.status != 200 || !open.body.contains("ListMultipartUploadsResult"))
            return -1;
        return open.body.count("<Upload>");
    }

    MotoS3Peer moto{{QStringLiteral("bucket-one")}};
    RemoteSitePortal portal{scenario()};
    CloudConnection connection;
    NodeController nodes;
    QObject context;
    std::unique_ptr<S3FaultPeer> front;
    std::unique_ptr<CloudUploadManager> manager;
    std::vector<Event> events;
    std::map<QString, std::pair<int, int>> lastProgress;
    bool zeroTotal = false;
};

TEST_F(CloudUploadManagerTest, NodesNotOnTheSiteOrWithoutTheFileAddRightAreRefused)
{
    struct Case
    {
        NodeKey node;
        const char* text;
    } cases[] = {{keyUnknown, "Controller is not present on Remote Site"},
                 {keyTransferOnly, "Insufficient permissions to upload project"},
                 {keyNoRights, "Insufficient permissions to upload project"}};
    for (const Case& c : cases) {
        QString error = QStringLiteral("untouched");
        EXPECT_FALSE(manager->upload("p.tsp", c.node, device("x"), false, &error));
        EXPECT_EQ(error, QString::fromLatin1(c.text));
    }
    EXPECT_TRUE(manager->isIdle());
    eventsUntil([] { return false; }, 300);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(countPaths("/logical_devices/d3/file_uploads"), 0);
}

TEST_F(CloudUploadManagerTest, TwoUploadsRunOneAfterTheOtherAndAreTransferred)
{
    const QByteArray large = patternBytes(6 * 1024 * 1024 + 17, 1);
    const QByteArray small = patternBytes(4000, 2);
    QString error;
    ASSERT_TRUE(manager->upload("first.tsp", keyOne, device(large), false, &error));
    ASSERT_TRUE(manager->upload("second.tsp", keyTwo, device(small), false, &error));
    EXPECT_TRUE(error.isEmpty());
    ASSERT_TRUE(eventsUntil([&] { return events.size() == 2; }, 120000));
    EXPECT_EQ(events[0].kind, "succeeded");
    EXPECT_EQ(events[0].node, keyOne);
    EXPECT_EQ(events[1].kind, "succeeded");
    EXPECT_EQ(events[1].node, keyTwo);
    EXPECT_TRUE(manager->isIdle());
    // The second registration went out only after the first upload's final signal.
    const QStringList after = portalPaths(events[0].requestsBefore);
    EXPECT_TRUE(after.contains("/logical_devices/d2/file_uploads"));
    EXPECT_FALSE(portalPaths(0)
                     .mid(0, events[0].requestsBefore)
                     .contains("/logical_devices/d2/file_uploads"));
    EXPECT_EQ(countPaths("/logical_devices/d1/file_uploads/transfer"), 1);
    EXPECT_EQ(countPaths("/logical_devices/d2/file_uploads/transfer"), 1);
    for (const QJsonObject& request : portal.requests())
        if (request.value("path").toString() == "/logical_devices/d1/file_uploads/transfer")
            EXPECT_TRUE(request.value("body").toString().contains("first.tsp"));
    EXPECT_EQ(lastProgress["A1"], std::make_pair(large.size(), large.size()));
    EXPECT_EQ(lastProgress["B2"], std::make_pair(small.size(), small.size()));
    EXPECT_FALSE(zeroTotal);
    // The portal names one path: the second upload replaced the first.
    EXPECT_EQ(md5(stored("projects/site/project.tsp")), md5(small));
    // Each S3 request was signed by a request to the portal.
    EXPECT_GE(countStarting("/file_uploads/sign?"), 5);
}

TEST_F(CloudUploadManagerTest, SkippingTheTransferSucceedsOnceTheDataIsStored)
{
    LogRecorder log;
    const QByteArray bytes = patternBytes(1000, 3);
    QString error;
    ASSERT_TRUE(manager->upload("only.tsp", keyOne, device(bytes), true, &error));
    ASSERT_TRUE(eventsUntil([&] { return !events.empty(); }, 60000));
    EXPECT_EQ(events[0].kind, "succeeded");
    EXPECT_EQ(countPaths("/logical_devices/d1/file_uploads/transfer"), 0);
    EXPECT_EQ(md5(stored("projects/site/project.tsp")), md5(bytes));
    // Neither the access key id nor a signature reached the log.
    EXPECT_FALSE(log.saw(QString::fromLatin1(moto.accessKeyId())));
    EXPECT_FALSE(log.saw(QStringLiteral("Signature=")));
    EXPECT_FALSE(log.saw(QString::fromLatin1(moto.secret())));
}

TEST_F(CloudUploadManagerTest, RegistrationsWithoutExactlyOneTargetFailAndTheNextUploadStarts)
{
    for (const QJsonArray& targets :
         {QJsonArray{}, QJsonArray{QJsonObject{{"bucket", "bucket-one"}, {"path", "a"}},
                                   QJsonObject{{"bucket", "bucket-one"}, {"path", "b"}}}}) {
        events.clear();
        QJsonObject changed = portal.scenario();
        changed.insert("file_targets", targets);
        portal.setScenario(changed);
        QString error;
        ASSERT_TRUE(manager->upload("p.tsp", keyOne, device("abc"), false, &error));
        ASSERT_TRUE(manager->upload("p.tsp", keyTwo, device("abc"), false, &error));
        ASSERT_TRUE(eventsUntil([&] { return events.size() == 2; }, 60000));
        EXPECT_EQ(events[0].kind, "failed");
        EXPECT_EQ(events[0].result, 3);
        EXPECT_EQ(events[1].node, keyTwo);
        EXPECT_EQ(events[1].result, 3);
    }
    EXPECT_EQ(countStarting("/file_uploads/sign?"), 0);
}

// A storage location that names no object of a bucket: nothing goes to storage, nothing is
// signed, and the log says why; the next upload starts.
TEST_F(CloudUploadManagerTest, AnEmptyStorageKeyOrBucketFailsWithItsReasonAndNothingIsSent)
{
    ASSERT_NO_FATAL_FAILURE(putFrontBeforeStorage());
    const QJsonObject sound = portal.scenario();
    const struct
    {
        const char* bucket;
        const char* path;
        const char* reason;
    } cases[] = {
        {"bucket-one", "", "the site named the storage key \"\", which names no object"},
        {"", "projects/site/project.tsp", "the site named no storage bucket"},
    };
    for (const auto& c : cases) {
        events.clear();
        front->clearRequests();
        QJsonObject changed = portal.scenario();
        changed.insert("file_targets",
                       QJsonArray{QJsonObject{{"bucket", c.bucket}, {"path", c.path}}});
        portal.setScenario(changed);
        const int signedBefore = countStarting("/file_uploads/sign");
        LogRecorder log;
        QString error;
        for (const qint64 size : {qint64(1000), qint64(6 * 1024 * 1024)}) {
            events.clear();
            ASSERT_TRUE(
                manager->upload("p.tsp", keyOne, device(patternBytes(size, 4)), false, &error));
            ASSERT_TRUE(eventsUntil([&] { return !events.empty(); }, 60000)) << c.reason;
            EXPECT_EQ(events[0].kind, "failed") << c.reason;
            EXPECT_EQ(events[0].result, 3) << c.reason;
        }
        EXPECT_TRUE(log.saw(QStringLiteral("Remote site upload of p.tsp failed: ") +
                            QString::fromLatin1(c.reason)))
            << c.reason;
        EXPECT_TRUE(front->requests().isEmpty()) << c.reason;
        EXPECT_EQ(countStarting("/file_uploads/sign"), signedBefore) << c.reason;
        EXPECT_EQ(countPaths("/logical_devices/d1/file_uploads/transfer"), 0) << c.reason;
        EXPECT_TRUE(manager->isIdle());
    }
    // A sound location afterwards uploads.
    portal.setScenario(sound);
    events.clear();
    QString error;
    ASSERT_TRUE(manager->upload("p.tsp", keyOne, device("abc"), true, &error));
    ASSERT_TRUE(eventsUntil([&] { return !events.empty(); }, 60000));
    EXPECT_EQ(events[0].kind, "succeeded");
}

TEST_F(CloudUploadManagerTest, ARefusedTransferAndAMissingDeviceFail)
{
    portal.addOverride(QJsonObject{{"path", "/logical_devices/d1/file_uploads/transfer"},
                                   {"status", 422},
                                   {"body", QJsonObject{{"errors", QJsonArray{}}}}});
    QString error;
    ASSERT_TRUE(manager->upload("p.tsp", keyOne, device("abc"), false, &error));
    ASSERT_TRUE(manager->upload("p.tsp", keyTwo, nullptr, false, &error));
    ASSERT_TRUE(eventsUntil([&] { return events.size() == 2; }, 60000));
    EXPECT_EQ(events[0].kind, "failed");
    EXPECT_EQ(events[0].result, 3);
    EXPECT_EQ(events[1].kind, "failed");
    EXPECT_EQ(events[1].result, 3);
}

TEST_F(CloudUploadManagerTest, SigningAnswersWithoutSignatureOrKeyIdAreRefusedByStorage)
{
    for (const QJsonObject& attributes :
         {QJsonObject{{"accessKeyId", QString::fromLatin1(moto.accessKeyId())}},
          QJsonObject{{"signature", QString(64, QLatin1Char('0'))}}}) {
        events.clear();
        portal.addOverride(
            QJsonObject{{"path", "/file_uploads/sign"},
                        {"body", QJsonObject{{"data", QJsonObject{{"attributes", attributes}}}}}});
        QString error;
        ASSERT_TRUE(manager->upload("p.tsp", keyOne, device("abc"), false, &error));
        ASSERT_TRUE(eventsUntil([&] { return !events.empty(); }, 60000));
        EXPECT_EQ(events[0].kind, "failed");
        EXPECT_EQ(events[0].result, 3);
    }
    EXPECT_EQ(countPaths("/logical_devices/d1/file_uploads/transfer"), 0);
}

TEST_F(CloudUploadManagerTest, CancellingWhileRegisteringEndsItAndEveryQueuedUploadWithFive)
{
    portal.addOverride(
        QJsonObject{{"path", "/logical_devices/d1/file_uploads"}, {"delay", 30}, {"times", 1}});
    QString error;
    ASSERT_TRUE(manager->upload("p.tsp", keyOne, device("abc"), false, &error));
    ASSERT_TRUE(manager->upload("p.tsp", keyTwo, device("abc"), false, &error));
    ASSERT_TRUE(manager->upload("p.tsp", keyOne, device("abc"), false, &error));
    ASSERT_TRUE(
        eventsUntil([&] { return countPaths("/logical_devices/d1/file_uploads") == 1; }, 20000));
    manager->cancelAll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].node, keyOne);
    EXPECT_EQ(events[1].node, keyTwo);
    EXPECT_EQ(events[2].node, keyOne);
    for (const Event& event : events)
        EXPECT_EQ(event.result, 5);
    EXPECT_TRUE(manager->isIdle());
    EXPECT_TRUE(eventsUntil([&] { return !portal.closedPaths().isEmpty(); }, 20000));
    eventsUntil([] { return false; }, 300);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(countPaths("/logical_devices/d2/file_uploads"), 0);
}

TEST_F(CloudUploadManagerTest, ACancelWhileStorageStallsEndsTheUploadWithFiveAtOnceAndAbortsIt)
{
    ASSERT_NO_FATAL_FAILURE(putFrontBeforeStorage());
    front->setRules({QJsonObject{{"method", "PUT"}, {"query", "partNumber=2&"}, {"delay", 120}}});
    QString error;
    ASSERT_TRUE(
        manager->upload("p.tsp", keyOne, device(patternBytes(6 * 1024 * 1024, 6)), false, &error));
    ASSERT_TRUE(eventsUntil([&] { return sent("PUT", "partNumber=2&") == 1; }, 60000));
    manager->cancelAll();
    // Ended inside the cancel, while the server still holds the part.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, "failed");
    EXPECT_EQ(events[0].result, 5);
    EXPECT_TRUE(manager->isIdle());
    // The upload moto opened is aborted in the background.
    EXPECT_TRUE(eventsUntil([&] { return sent("DELETE", "uploadId=") == 1; }, 60000));
    eventsUntil([] { return false; }, 300);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(sent("POST", "uploadId="), 0);
    EXPECT_EQ(countPaths("/logical_devices/d1/file_uploads/transfer"), 0);
}

TEST_F(CloudUploadManagerTest, ACancelledManagerLetGoAsTheUploadPageDoesGoesOnceStorageIsCleared)
{
    ASSERT_NO_FATAL_FAILURE(putFrontBeforeStorage());
    front->setRules({QJsonObject{{"method", "PUT"}, {"query", "partNumber=2&"}, {"delay", 120}}});
    QString error;
    ASSERT_TRUE(
        manager->upload("p.tsp", keyOne, device(patternBytes(6 * 1024 * 1024, 7)), false, &error));
    ASSERT_TRUE(eventsUntil([&] { return sent("PUT", "partNumber=2&") == 1; }, 60000));
    EXPECT_FALSE(manager->isWindingDown());
    manager->cancelAll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].result, 5);
    EXPECT_TRUE(manager->isWindingDown());
    // Let go as the upload page lets go of it.
    QPointer<QObject> gone = manager->object();
    CloudUploadAccess* const access = manager.release();
    ASSERT_TRUE(QObject::connect(access->object(), SIGNAL(woundDown()), access->object(),
                                 SLOT(deleteLater())));
    ASSERT_TRUE(eventsUntil([&] { return gone.isNull(); }, 60000));
    EXPECT_EQ(sent("DELETE", "uploadId="), 1);
    EXPECT_EQ(sent("POST", "uploadId="), 0);
    // Nothing of the upload is left open on the storage.
    EXPECT_EQ(openUploads(), 0);
}

TEST_F(CloudUploadManagerTest, BadPortalAnswersFailWithAReasonAndOnlyTheAbortFollows)
{
    ASSERT_NO_FATAL_FAILURE(putFrontBeforeStorage());
    const QString registration = QStringLiteral("/logical_devices/d1/file_uploads");
    const QString signing = QStringLiteral("/file_uploads/sign");
    const QString transfer = QStringLiteral("/logical_devices/d1/file_uploads/transfer");
    const QJsonObject garbage{{"raw", "<html><body>busy"}};
    // Any success answers a transfer, whatever its body.
    const QJsonObject garbageError{{"status", 502}, {"raw", "<html><body>busy"}};
    const QJsonObject cutOff{{"cut", true}};
    const QJsonObject oversized{{"huge", 34000000}};
    constexpr qint64 parts = 6 * 1024 * 1024;
    struct Case
    {
        const char* name;
        QString path;
        QJsonObject answer;
        // Matching requests answered as usual first.
        int after;
        qint64 size;
        // What reaches the storage: nothing, the object, or a multipart upload ended by its abort.
        enum { Nothing, Stored, Aborted } storage;
    } cases[] = {
        {"registration garbage", registration, garbage, 0, 1000, Case::Nothing},
        {"registration cut off", registration, cutOff, 0, 1000, Case::Nothing},
        {"registration oversized", registration, oversized, 0, 1000, Case::Nothing},
        {"signing of the initiation garbage", signing, garbage, 0, parts, Case::Nothing},
        {"signing of a part cut off", signing, cutOff, 1, parts, Case::Aborted},
        {"signing of a part oversized", signing, oversized, 1, parts, Case::Aborted},
        {"transfer refused with garbage", transfer, garbageError, 0, 1000, Case::Stored},
        {"transfer cut off", transfer, cutOff, 0, 1000, Case::Stored},
        {"transfer oversized", transfer, oversized, 0, 1000, Case::Stored},
    };
    for (const Case& c : cases) {
        events.clear();
        front->clearRequests();
        const int signedBefore = countStarting(signing);
        const int transfersBefore = countPaths(transfer);
        QJsonObject answer = c.answer;
        answer.insert("path", c.path);
        answer.insert("after", c.after);
        answer.insert("times", 1);
        answer.insert("case", c.name);
        portal.addOverride(answer);
        LogRecorder log;
        QString error;
        ASSERT_TRUE(
            manager->upload("p.tsp", keyOne, device(patternBytes(c.size, 9)), false, &error));
        ASSERT_TRUE(eventsUntil([&] { return !events.empty(); }, 120000)) << c.name;
        // Nothing more comes.
        eventsUntil([] { return false; }, 300);
        ASSERT_EQ(events.size(), 1u) << c.name;
        EXPECT_EQ(events[0].kind, "failed") << c.name;
        EXPECT_EQ(events[0].result, 3) << c.name;
        EXPECT_TRUE(log.saw(QStringLiteral("Remote site upload of p.tsp failed: "))) << c.name;
        EXPECT_TRUE(manager->isIdle()) << c.name;
        const QList<QJsonObject> storage = front->requests();
        switch (c.storage) {
        case Case::Nothing:
            EXPECT_TRUE(storage.isEmpty()) << c.name;
            if (c.path == registration)
                EXPECT_EQ(countStarting(signing), signedBefore) << c.name;
            break;
        case Case::Stored:
            ASSERT_EQ(storage.size(), 1) << c.name;
            EXPECT_EQ(storage[0].value("method").toString(), "PUT") << c.name;
            break;
        case Case::Aborted:
            ASSERT_FALSE(storage.isEmpty()) << c.name;
            EXPECT_EQ(storage.last().value("method").toString(), "DELETE") << c.name;
            EXPECT_EQ(sent("DELETE"), 1) << c.name;
            EXPECT_EQ(sent("POST", "uploadId="), 0) << c.name;
            break;
        }
        // A transfer follows only data the storage holds.
        EXPECT_EQ(countPaths(transfer) - transfersBefore, c.storage == Case::Stored ? 1 : 0)
            << c.name;
    }
    // No multipart upload is left open on the storage.
    EXPECT_EQ(openUploads(), 0);
}

TEST_F(CloudUploadManagerTest, ASilentPortalFailsItsRequestAndTheUploadAfterTheStallTimeOut)
{
    connection.setStallTimeout(1000);
    portal.addOverride(
        QJsonObject{{"path", "/logical_devices/d1/file_uploads"}, {"delay", 60}, {"times", 2}});
    const auto registration = await(
        connection.fileUpload(QStringLiteral("d1"), {{QStringLiteral("p.tsp"), 0}}), &context);
    ASSERT_TRUE(registration.value.has_value());
    EXPECT_TRUE(registration.value->empty());
    EXPECT_EQ(registration.message, "No answer from portal.test");
    QString error;
    ASSERT_TRUE(manager->upload("p.tsp", keyOne, device("abc"), false, &error));
    ASSERT_TRUE(eventsUntil([&] { return !events.empty(); }, 30000));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, "failed");
    EXPECT_EQ(events[0].result, 3);
    EXPECT_TRUE(manager->isIdle());
}

TEST_F(CloudUploadManagerTest, TheUploadHelpersSeamUploadsWhatTheTransferNames)
{
    CloudUploadAccess* access = manager.get();
    QObject* source = access->object();
    ASSERT_EQ(source, manager.get());
    QEventLoop loop;
    int progress = 0, succeeded = 0, failed = 0;
    qRegisterMetaType<NodeKey>("NodeKey");
    // The helper connects by signature.
    ASSERT_TRUE(
        QObject::connect(source, SIGNAL(nodeUploadSucceeded(NodeKey)), &loop, SLOT(quit())));
    ASSERT_TRUE(
        QObject::connect(source, SIGNAL(nodeUploadFailed(NodeKey, int)), &loop, SLOT(quit())));
    QSignalSpy progressSpy(source, SIGNAL(nodeUploadProgress(NodeKey, int, int)));
    ASSERT_TRUE(progressSpy.isValid());
    QObject::connect(manager.get(), &CloudUploadManager::nodeUploadProgress, [&] { ++progress; });
    QObject::connect(manager.get(), &CloudUploadManager::nodeUploadSucceeded, [&] { ++succeeded; });
    QObject::connect(manager.get(), &CloudUploadManager::nodeUploadFailed, [&] { ++failed; });
    const QByteArray bytes = patternBytes(5 * 1024 * 1024 + 1, 5);
    QString message;
    ASSERT_TRUE(access->queueUpload("Project One.tsp", keyOne, device(bytes), false, message));
    QTimer::singleShot(scaledTimeout(120000), &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_GT(progress, 0);
    ASSERT_FALSE(progressSpy.isEmpty());
    EXPECT_EQ(progressSpy.last().at(1).toInt(), bytes.size());
    EXPECT_EQ(progressSpy.last().at(2).toInt(), bytes.size());
    bool named = false;
    for (const QJsonObject& request : portal.requests())
        if (request.value("path").toString() == "/logical_devices/d1/file_uploads/transfer")
            named = request.value("body").toString().contains("Project One.tsp");
    EXPECT_TRUE(named);
    EXPECT_EQ(md5(stored("projects/site/project.tsp")), md5(bytes));
    QString refused;
    EXPECT_FALSE(access->queueUpload("p.tsp", keyUnknown, device("x"), false, refused));
    EXPECT_EQ(refused, "Controller is not present on Remote Site");
}

} // namespace CloudUploadTesting
