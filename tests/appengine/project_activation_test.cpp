// Project activation on a real project: the step table and its services, the runtime start with
// the IO-module certificate, a failing step, the refused second activation, the rebuilds handed
// on after the loop turns, the introductory walkthrough and the stations' themes.
#include "engine_project_test.h"
#include "support/timeline_build_recorder.h"

#include "appengine/io_module_certificate.h"
#include "appengine/start_walkthrough_event.h"
#include "appengine/touch_theme_access.h"

#include "build/build_task.h"
#include "components/lx_engine/playback/abstract_trigger_manager.h"
#include "components/lx_engine/playback/playback_api.h"
#include "components/lx_engine/playback/playback_engine.h"

#include "model/programming/timeline.h"
#include "model/programming/timeline_builder_operations.h"
#include "model/project_provenance.h"
#include "model/touch_station.h"

#include "project/application_resources.h"

#include "archive/change_observer.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSslCertificate>
#include <QSslKey>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <sys/stat.h>

#include <atomic>
#include <map>
#include <set>

namespace {

using EngineTest::EngineProjectTest;
using EngineTest::ProgressValues;
using EngineTest::ThrowingEngineService;

// The attach calls of the step table, in order: member and step, the runtimes at step 6.
const std::vector<std::string> attachOrder = {
    "7:attach:3",   "8:attach:3",   "31:attach:4",  "128:attach:6", "129:attach:6", "130:attach:6",
    "22:attach:7",  "60:attach:8",  "28:attach:11", "42:attach:11", "45:attach:12", "63:attach:14",
    "43:attach:15", "65:attach:16", "69:attach:16", "53:attach:17", "54:attach:17", "56:attach:18",
    "64:attach:19", "62:attach:20", "24:attach:21", "59:attach:22", "57:attach:23", "88:attach:24",
    "90:attach:24", "92:attach:24", "44:attach:26", "34:attach:27", "35:attach:27", "36:attach:27",
    "37:attach:27", "38:attach:27", "80:attach:27", "48:attach:27", "74:attach:28", "77:attach:28",
    "86:attach:28", "19:attach:30", "73:attach:31", "98:attach:31", "49:attach:32"};

class ProjectActivationTest : public EngineProjectTest
{
};

TEST_F(ProjectActivationTest, OneStageOfThirtyTwoStepsWithoutTexts)
{
    ProgressValues progress;
    ProgressHandler handler(&ProgressValues::onProgress, nullptr, &progress);
    engine->activateProject(*project, folder(), handler);
    EXPECT_EQ(progress.advancesOf(32), 32);
    EXPECT_EQ(progress.values.back(), std::make_pair(qint64(32), qint64(32)));
    EXPECT_EQ(handler.stageCount(), 0);
    EXPECT_TRUE(handler.text().isEmpty());
    EXPECT_TRUE(engine->hasActiveProject());
}

TEST_F(ProjectActivationTest, EveryStepCallsItsServicesInTheTableOrder)
{
    activate();
    EXPECT_EQ(entries("attach"), attachOrder);
    // The folder hook's call is not made: the theme list refills on its attach at step 3.
    EXPECT_TRUE(entries("setProjectFolder").empty());
    EXPECT_TRUE(entries("detach").empty());
}

// Records whether the playback thread ran while a runtime service was attached.
class PlaybackProbe : public RecordingEngineService
{
public:
    using RecordingEngineService::RecordingEngineService;
    void attach(int step, const EngineProjectContext& context) override
    {
        RecordingEngineService::attach(step, context);
        playbackRunning = PlaybackAPI::isEngineRunning();
    }
    bool playbackRunning = false;
};

class RuntimeStartTest : public EngineProjectTest
{
protected:
    void registerServices() override
    {
        for (const int member : {128, 129, 130})
            EngineServiceFactories::set(member, [this, member](TovikAppEngine&) {
                return std::make_unique<PlaybackProbe>(member, log);
            });
    }
    PlaybackProbe& probe(int member) { return *engine->serviceAs<PlaybackProbe>(member); }
    const EngineProjectContext& ioContext() { return probe(130).lastContext; }
};

TEST_F(RuntimeStartTest, TriggersThenPlaybackThenScriptsThenIoModules)
{
    ASSERT_FALSE(PlaybackAPI::isEngineRunning());
    activate();
    EXPECT_FALSE(probe(128).playbackRunning);
    EXPECT_TRUE(probe(129).playbackRunning);
    EXPECT_TRUE(probe(130).playbackRunning);
    EXPECT_TRUE(PlaybackAPI::isEngineRunning());
    EXPECT_EQ(ioContext().projectFolder, folder());
    EXPECT_EQ(ioContext().ioModulesFolder, folder() + QStringLiteral("/io_modules"));
    EXPECT_EQ(ioContext().project, project.get());
    EXPECT_EQ(ioContext().dbId, project->databaseId());
}

TEST_F(RuntimeStartTest, TheProjectsOwnCertificateIsServedWhenItHasOne)
{
    const QString custom = folder() + QStringLiteral("/custom_certificate/certificate.pem");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(custom).path()));
    TestFiles::writeFile(custom, "not checked here");
    activate();
    EXPECT_EQ(ioContext().certificateFile, custom);
}

TEST_F(RuntimeStartTest, ElseTheInstallationsOwnKeyIsMadeOnceAndKept)
{
    const QString store = IoModuleCertificate::defaultInstallationFolder();
    ASSERT_TRUE(store.startsWith(home.path()));
    QDir(store).removeRecursively();

    activate();
    const QString made = ioContext().certificateFile;
    EXPECT_EQ(made, store + QStringLiteral("/io_module_server.pem"));
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(made).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Read back by Qt's own TLS classes: one certificate for the local host and its EC key.
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(made);
    ASSERT_EQ(certificates.size(), 1);
    EXPECT_EQ(certificates.front().subjectInfo(QSslCertificate::CommonName),
              QStringList{QStringLiteral("localhost")});
    EXPECT_TRUE(certificates.front().expiryDate() > QDateTime::currentDateTimeUtc().addYears(5));
    QFile file(made);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray first = file.readAll();
    file.close();
    EXPECT_FALSE(QSslKey(first, QSsl::Ec, QSsl::Pem, QSsl::PrivateKey).isNull());
    EXPECT_EQ(certificates.front().publicKey().algorithm(), QSsl::Ec);

    deactivate();
    activate();
    EXPECT_EQ(ioContext().certificateFile, made);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), first);
}

// A trigger runtime that hands the playback engine a trigger manager which does nothing.
class TriggerRuntimeDouble : public RecordingEngineService, public AbstractTriggerManager
{
public:
    using RecordingEngineService::RecordingEngineService;
    AbstractTriggerManager* triggerManager() override { return this; }
    void processEvents(bool) override {}
    void notifyStartup() override {}
    void notifyTimelineStarted(int, int, std::uint8_t) override {}
    void notifyTimelineReleased(int, int, std::uint8_t) override {}
    void notifyTimelineFlag(int, std::int16_t, std::int64_t) override {}
    void notifyTimelineEnded(int, int) override {}
    void notifySceneStarted(int, int) override {}
    void notifySceneReleased(int, int) override {}
    void onTimelinePausedChanged(int) override {}
    void forwardDaliOutput(const DaliMacro&) override {}
    TimecodePosition timecodePosition(int) const override { return {}; }
    std::uint8_t timecodeState(int) const override { return 0; }
    std::uint8_t audioLevel(int, int, int, bool) const override { return 0; }
};

class TriggerHandOverTest : public EngineProjectTest
{
protected:
    void registerServices() override
    {
        EngineServiceFactories::set(128, [this](TovikAppEngine&) {
            return std::make_unique<TriggerRuntimeDouble>(128, log);
        });
    }
};

TEST_F(TriggerHandOverTest, ThePlaybackEngineUsesTheTriggerManagerOnlyWhileTheRuntimeRuns)
{
    AbstractTriggerManager* triggers = engine->serviceAs<TriggerRuntimeDouble>(128);
    ASSERT_NE(triggers, nullptr);
    activate();
    EXPECT_EQ(PlaybackEngine::get().triggerManager(), triggers);
    deactivate();
    EXPECT_EQ(PlaybackEngine::get().triggerManager(), nullptr);
}

TEST(IoModuleCertificateTest, AnUnusableKeptFileIsReplacedAndALinkIsNotFollowed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString store = dir.path() + QStringLiteral("/store");
    const QString path = store + QStringLiteral("/io_module_server.pem");
    const QString outside = dir.path() + QStringLiteral("/outside.txt");
    TestFiles::writeFile(outside, "someone else's file");

    struct Case
    {
        const char* name;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"no file", [] {}},
        {"garbage", [&] { TestFiles::writeFile(path, "-----BEGIN PRIVATE KEY-----\nxx\n"); }},
        {"empty", [&] { TestFiles::writeFile(path, ""); }},
        {"a link", [&] { ASSERT_TRUE(QFile::link(outside, path)); }},
    };
    for (const Case& c : cases) {
        QDir(store).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(store));
        c.prepare();
        EXPECT_EQ(IoModuleCertificate::installationFile(store), path) << c.name;
        EXPECT_FALSE(QFileInfo(path).isSymLink()) << c.name;
        EXPECT_EQ(QSslCertificate::fromPath(path).size(), 1) << c.name;
        EXPECT_EQ(QFileInfo(path).permissions() & 0x7777,
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser)
            << c.name;
    }
    QFile untouched(outside);
    ASSERT_TRUE(untouched.open(QIODevice::ReadOnly));
    EXPECT_EQ(untouched.readAll(), QByteArray("someone else's file"));

    // Two keys kept apart: a certificate with another key's PEM is not a pair.
    QTemporaryDir other;
    const QString second = IoModuleCertificate::installationFile(other.path());
    QFile a(path), b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray pemA = a.readAll(), pemB = b.readAll();
    EXPECT_NE(pemA, pemB);
    const int certificateA = pemA.indexOf("-----BEGIN CERTIFICATE-----");
    const int certificateB = pemB.indexOf("-----BEGIN CERTIFICATE-----");
    ASSERT_GT(certificateA, 0);
    ASSERT_GT(certificateB, 0);
    EXPECT_TRUE(IoModuleCertificate::holdsMatchingPair(pemA));
    EXPECT_FALSE(
        IoModuleCertificate::holdsMatchingPair(pemA.left(certificateA) + pemB.mid(certificateB)));
    EXPECT_THROW(IoModuleCertificate::installationFile(QString()), std::runtime_error);
}

// A new key and a self-signed certificate of it, valid from and to the given days from now, as
// one PEM text (key first): stands for a file some earlier run or someone else left.
QByteArray pairValidBetween(long fromDays, long toDays)
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 7);
    X509_gmtime_adj(X509_getm_notBefore(certificate), fromDays * 86400);
    X509_gmtime_adj(X509_getm_notAfter(certificate), toDays * 86400);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    X509_sign(certificate, key, EVP_sha256());
    BIO* out = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
    PEM_write_bio_X509(out, certificate);
    char* data = nullptr;
    const long size = BIO_get_mem_data(out, &data);
    const QByteArray pem(data, int(size));
    BIO_free(out);
    X509_free(certificate);
    EVP_PKEY_free(key);
    return pem;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(IoModuleCertificateTest, AKeptFileIsUsedOnlyWhenItIsAWholeCurrentPair)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString store = dir.path() + QStringLiteral("/store");
    const QString path = store + QStringLiteral("/io_module_server.pem");
    const QByteArray current = pairValidBetween(-1, 365);
    const QByteArray other = pairValidBetween(-1, 365);
    const int otherCertificate = other.indexOf("-----BEGIN CERTIFICATE-----");
    const int currentCertificate = current.indexOf("-----BEGIN CERTIFICATE-----");
    ASSERT_GT(otherCertificate, 0);
    ASSERT_GT(currentCertificate, 0);

    struct Case
    {
        const char* name;
        QByteArray kept;
        bool reused;
    };
    const Case cases[] = {
        {"a current pair", current, true},
        {"cut short in its certificate", current.left(current.size() - 40), false},
        {"only the key", current.left(currentCertificate), false},
        {"the key of another certificate",
         current.left(currentCertificate) + other.mid(otherCertificate), false},
        {"expired", pairValidBetween(-30, -1), false},
        {"not valid yet", pairValidBetween(2, 365), false},
    };
    for (const Case& c : cases) {
        QDir(store).removeRecursively();
        TestFiles::writeFile(path, c.kept, 0644);
        EXPECT_EQ(IoModuleCertificate::installationFile(store), path) << c.name;
        const QByteArray now = readAll(path);
        EXPECT_EQ(now == c.kept, c.reused) << c.name;
        EXPECT_TRUE(IoModuleCertificate::holdsMatchingPair(now)) << c.name;
        const QList<QSslCertificate> certificates = QSslCertificate::fromData(now);
        ASSERT_EQ(certificates.size(), 1) << c.name;
        EXPECT_LE(certificates.front().effectiveDate(), QDateTime::currentDateTimeUtc()) << c.name;
        EXPECT_GT(certificates.front().expiryDate(), QDateTime::currentDateTimeUtc()) << c.name;
        EXPECT_EQ(QFileInfo(path).permissions() & 0x7777,
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser)
            << c.name;
        // Nothing is left beside it.
        EXPECT_EQ(QDir(store).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("io_module_server.pem")})
            << c.name;
    }
}

TEST(IoModuleCertificateTest, AStoreThatCannotHoldTheFileIsReportedAndLeftAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString store = dir.path() + QStringLiteral("/store");
    const QString path = store + QStringLiteral("/io_module_server.pem");

    // A folder where the file belongs: refused, the folder and what it holds stay.
    TestFiles::writeFile(path + QStringLiteral("/inside.txt"), "kept");
    EXPECT_THROW(IoModuleCertificate::installationFile(store), std::runtime_error);
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(readAll(path + QStringLiteral("/inside.txt")), QByteArray("kept"));
    EXPECT_EQ(QDir(store).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("io_module_server.pem")});

    // A store below a plain file cannot be made.
    const QString plain = TestFiles::writeFile(dir.path() + QStringLiteral("/plain"), "x");
    EXPECT_THROW(IoModuleCertificate::installationFile(plain + QStringLiteral("/store")),
                 std::runtime_error);
    EXPECT_EQ(readAll(plain), QByteArray("x"));

    // Something in the way of a temporary name from an earlier run does not block the file.
    QDir(store).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral(".new")));
    EXPECT_EQ(IoModuleCertificate::installationFile(store), path);
    EXPECT_TRUE(IoModuleCertificate::holdsMatchingPair(readAll(path)));
}

class FailingActivationTest : public EngineProjectTest
{
protected:
    void registerServices() override
    {
        const int member = failingMember;
        const int step = failingStep;
        EngineServiceFactories::set(member, [this, member, step](TovikAppEngine&) {
            return std::make_unique<ThrowingEngineService>(member, log, step, -1);
        });
    }
    int failingMember = 62;
    int failingStep = 20;
};

TEST_F(FailingActivationTest, AFailingStepEndsTheActivationAndStopsTheRuntime)
{
    ProgressValues progress;
    ProgressHandler handler(&ProgressValues::onProgress, nullptr, &progress);
    EXPECT_THROW(engine->activateProject(*project, folder(), handler), std::runtime_error);
    EXPECT_EQ(handler.stageCount(), 0);
    EXPECT_EQ(progress.advancesOf(32), 19);
    EXPECT_TRUE(entries("attach").back() == "62:attach:20");
    // Scripts, playback, triggers, IO modules: stopped in the runtime stop's order.
    EXPECT_EQ(entries("detach"),
              (std::vector<std::string>{"129:detach:31", "128:detach:31", "130:detach:31"}));
    EXPECT_FALSE(PlaybackAPI::isEngineRunning());
    EXPECT_FALSE(engine->hasActiveProject());

    // The next activation starts afresh.
    engine->serviceAs<ThrowingEngineService>(62)->m_attachStep = -1;
    log.clear();
    activate();
    EXPECT_EQ(entries("attach"), attachOrder);
    EXPECT_TRUE(PlaybackAPI::isEngineRunning());
    EXPECT_TRUE(engine->hasActiveProject());
}

class EarlyFailingActivationTest : public FailingActivationTest
{
protected:
    void SetUp() override
    {
        failingMember = 31;
        failingStep = 4;
        FailingActivationTest::SetUp();
    }
};

TEST_F(EarlyFailingActivationTest, AFailureBeforeTheRuntimeStartsStopsNothing)
{
    EXPECT_THROW(activate(), std::runtime_error);
    EXPECT_EQ(entries("attach"),
              (std::vector<std::string>{"7:attach:3", "8:attach:3", "31:attach:4"}));
    EXPECT_TRUE(entries("detach").empty());
    EXPECT_FALSE(PlaybackAPI::isEngineRunning());
    engine->serviceAs<ThrowingEngineService>(31)->m_attachStep = -1;
    activate();
    EXPECT_TRUE(PlaybackAPI::isEngineRunning());
}

// Rebuilds the engine for each case with services that fail where the case says.
class RuntimeFailureTest : public EngineProjectTest
{
protected:
    void TearDown() override
    {
        // A playback thread left running by a fault would trap every later test.
        if (PlaybackAPI::isEngineRunning())
            PlaybackAPI::stopEngine();
        EngineProjectTest::TearDown();
    }

    struct Failure
    {
        int member;
        int attachStep;
        int detachStep;
    };

    void rebuildWith(const std::vector<Failure>& failures)
    {
        engine.reset();
        EngineServiceFactories::clearAll();
        registerRecorders(log, allServiceMembers());
        for (const Failure& f : failures)
            EngineServiceFactories::set(f.member, [this, f](TovikAppEngine&) {
                return std::make_unique<ThrowingEngineService>(f.member, log, f.attachStep,
                                                               f.detachStep);
            });
        engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
        log.clear();
    }
    void healAll(const std::vector<Failure>& failures)
    {
        for (const Failure& f : failures) {
            auto* s = engine->serviceAs<ThrowingEngineService>(f.member);
            s->m_attachStep = -1;
            s->m_detachStep = -1;
        }
    }
};

TEST_F(RuntimeFailureTest, ARuntimeThatFailsToStartOrStopLeavesNothingRunning)
{
    struct Case
    {
        const char* name;
        std::vector<Failure> failures;
    };
    const Case cases[] = {
        {"triggers fail to start", {{128, 6, -1}}},
        {"scripts fail to start", {{129, 6, -1}}},
        {"IO modules fail to start", {{130, 6, -1}}},
        {"IO modules fail to start, scripts fail to stop", {{130, 6, -1}, {129, -1, 31}}},
        {"scripts fail to start and to stop", {{129, 6, 31}}},
        {"step 20 fails, IO modules fail to stop", {{62, 20, -1}, {130, -1, 31}}},
    };
    for (const Case& c : cases) {
        rebuildWith(c.failures);
        EXPECT_THROW(activate(), std::runtime_error) << c.name;
        ASSERT_FALSE(PlaybackAPI::isEngineRunning()) << c.name;
        // Every runtime is told to stop, whichever of them failed.
        EXPECT_EQ(entries("detach"),
                  (std::vector<std::string>{"129:detach:31", "128:detach:31", "130:detach:31"}))
            << c.name;
        EXPECT_EQ(PlaybackEngine::get().triggerManager(), nullptr) << c.name;
        EXPECT_FALSE(engine->hasActiveProject()) << c.name;

        // The next activation on the same engine works.
        healAll(c.failures);
        log.clear();
        activate();
        EXPECT_EQ(entries("attach"), attachOrder) << c.name;
        EXPECT_TRUE(PlaybackAPI::isEngineRunning()) << c.name;
        deactivate();
        EXPECT_FALSE(PlaybackAPI::isEngineRunning()) << c.name;
    }
}

TEST_F(ProjectActivationTest, AProjectWithoutItsDefaultObjectsOpensAndClosesAgain)
{
    // A foreign or damaged database: none of the singletons the steps read.
    closeProject(project);
    const int dbId =
        Archive::Database::create(makePendaxKindRecord(0, 0), projectKindTable().data(), -1);
    Archive::Database::setDefaultId(dbId);
    project = std::make_unique<PendaxTessaroProject>(flavour, false);
    ASSERT_TRUE(project->create(QUuid::createUuid(), QString(), nullptr));
    project->setDatabaseId(dbId);

    activate();
    EXPECT_TRUE(engine->hasActiveProject());
    EXPECT_EQ(entries("attach"), attachOrder);
    deactivate();
    EXPECT_FALSE(PlaybackAPI::isEngineRunning());
    closeProject(project);
    project = openProject();
    activate();
    EXPECT_TRUE(PlaybackAPI::isEngineRunning());
}

TEST_F(ProjectActivationTest, AProjectWithoutADatabaseIsRefusedAndLeavesNothingRunning)
{
    auto orphan = std::make_unique<PendaxTessaroProject>(flavour, false);
    ASSERT_TRUE(orphan->create(QUuid::createUuid(), QString(), nullptr));
    orphan->setDatabaseId(project->databaseId() + 100);
    ProgressHandler quiet;
    EXPECT_ANY_THROW(engine->activateProject(*orphan, orphan->workingFolderPath(), quiet));
    EXPECT_FALSE(PlaybackAPI::isEngineRunning());
    EXPECT_FALSE(engine->hasActiveProject());
    activate();
    EXPECT_TRUE(PlaybackAPI::isEngineRunning());
}

TEST_F(ProjectActivationTest, ASecondActivationIsRefusedAndChangesNothing)
{
    activate();
    log.clear();
    auto second = openProject();
    ProgressValues progress;
    ProgressHandler handler(&ProgressValues::onProgress, nullptr, &progress);
    EXPECT_THROW(engine->activateProject(*second, second->workingFolderPath(), handler),
                 std::logic_error);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(progress.values.empty());
    EXPECT_TRUE(PlaybackAPI::isEngineRunning());
    EXPECT_TRUE(engine->hasActiveProject());
    // The first project stays the open one.
    Archive::Database::setDefaultId(project->databaseId());
    closeProject(second);
    Archive::Database::setDefaultId(project->databaseId());
}

TEST_F(ProjectActivationTest, TheLoadedTimelinesRebuildsAreQueuedAfterTheLoopTurns)
{
    TimelineBuildRecorder builds;
    builds.install();
    engine->prepareLoadedProject(*project);
    auto data = project->takeInitialisationData();
    ASSERT_NE(data, nullptr);
    data->timelineRebuilds[4].addTimePoint(200);
    data->timelineRebuilds[9].addTimePoint(300);
    project->setInitialisationData(std::move(data));

    activate();
    EXPECT_EQ(project->takeInitialisationData(), nullptr);
    EXPECT_EQ(BuildTask::pendingCount(), 0);
    EXPECT_TRUE(builds.built().empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(builds.take(), (std::set<std::uint32_t>{4, 9}));
    BuildTask::setRequestHandler(BuildTask::TimelineKey, {});
}

TEST_F(ProjectActivationTest, PreparingALoadedProjectCollectsItsTimelinesRebuilds)
{
    auto earlier = std::make_unique<PendaxEditorProject::InitialisationData>();
    earlier->timelineRebuilds[1].addTimePoint(5);
    project->setInitialisationData(std::move(earlier));

    const int dbId = project->databaseId();
    Archive::ObjectId flagged = Archive::INVALID_OBJECT;
    Archive::ObjectId empty = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(dbId);
        auto timeline = Archive::ObjectPtr<Timeline>::create();
        TimelineBuilder::Operations ignored;
        timeline->setLength(10000);
        timeline->addFlag(1230, Timeline::noId, ignored);
        timeline->addFlag(4500, Timeline::noId, ignored);
        Archive::addObject(getArrayIdForType<Timeline>(), flagged, timeline, dbId);
        Archive::addObject(getArrayIdForType<Timeline>(), empty,
                           Archive::ObjectPtr<Timeline>::create(), dbId);
        transaction.commit();
    }
    // Inside the application's post-load transaction, as the load hook runs it.
    {
        Archive::EditTransaction transaction(dbId);
        engine->prepareLoadedProject(*project);
        transaction.commit();
    }
    auto data = project->takeInitialisationData();
    ASSERT_NE(data, nullptr);
    // Time points are kind 2 in the top four bits: each flag's time is rebuilt.
    TimelineBuilder::Operations expected;
    expected.addCode(2u << 28 | 1230);
    expected.addCode(2u << 28 | 4500);
    EXPECT_EQ(data->timelineRebuilds[flagged], expected);
    EXPECT_TRUE(data->timelineRebuilds[empty].empty());
    // The earlier record is gone: only the two timelines are listed.
    EXPECT_EQ(data->timelineRebuilds.size(), 2u);
    EXPECT_TRUE(data->controllerRebuilds.empty());

    // Outside any transaction it opens its own.
    engine->prepareLoadedProject(*project);
    data = project->takeInitialisationData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->timelineRebuilds[flagged], expected);
}

// Counts the walkthrough start events posted to the engine.
class WalkthroughCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == StartWalkthroughEvent::eventType())
            ids.push_back(static_cast<StartWalkthroughEvent*>(event)->walkthroughId());
        return false;
    }
    std::vector<QUuid> ids;
};

TEST_F(ProjectActivationTest, TheIntroductoryWalkthroughIsOfferedToNewcomersOnly)
{
    struct Case
    {
        const char* name;
        bool provenance;
        bool seen;
        std::size_t posted;
    };
    const Case cases[] = {
        {"empty provenance, not seen", false, false, 1},
        {"provenance entries", true, false, 0},
        {"seen before", false, true, 0},
    };
    const QUuid intro(QStringLiteral("{9D1F2A2D-F578-429B-8C94-90E72396DBF6}"));
    for (const Case& c : cases) {
        if (engine->hasActiveProject())
            deactivate();
        if (c.provenance) {
            Archive::EditTransaction transaction(project->databaseId());
            auto provenance = Archive::ObjectPtr<ProjectProvenance>::edit(
                ProjectProvenance::singletonId, project->databaseId());
            ASSERT_TRUE(provenance);
            provenance->addRecord(ProvenanceRecord::forThisBuild(QStringLiteral("r1"), 1));
            transaction.commit();
        }
        engine->versionedSettings().setValue(EngineTest::introSeenKey(), c.seen);
        WalkthroughCounter counter;
        engine->installEventFilter(&counter);
        activate();
        EXPECT_TRUE(counter.ids.empty()) << c.name << ": posted, not sent";
        QCoreApplication::sendPostedEvents(engine.get());
        engine->removeEventFilter(&counter);
        EXPECT_EQ(counter.ids.size(), c.posted) << c.name;
        for (const QUuid& id : counter.ids)
            EXPECT_EQ(id, intro) << c.name;
        if (c.provenance) {
            // Back to a project without provenance for the next case.
            deactivate();
            closeProject(project);
            project = openProject();
        }
    }
}

// A theme library double: the themes it holds, the revisions it has records of (also of themes
// it no longer holds), and its default.
class ThemeLibraryDouble : public RecordingEngineService, public TouchThemeAccess
{
public:
    using RecordingEngineService::RecordingEngineService;
    void setWorkingFolder(const QString& folder) override { workingFolder = folder; }
    void setSearchFolders(const QStringList& folders) override { searchFolders = folders; }
    bool contains(const QUuid& id) const override { return known.count(id) != 0; }
    QUuid defaultThemeId() const override { return defaultId; }
    int revision(const QUuid& id) const override
    {
        const auto found = revisions.find(id);
        return found == revisions.end() ? -1 : found->second;
    }
    std::set<QUuid> known;
    std::map<QUuid, int> revisions;
    QUuid defaultId;
    QString workingFolder = QStringLiteral("unset");
    QStringList searchFolders;
};

// Counts the commits of one database.
class CommitCounter : public Archive::ChangeObserver
{
public:
    void commitStarting(std::uint32_t) override { ++commits; }
    void commitSucceeded() override {}
    void commitFailed() override {}
    void idAllocated(Archive::ArrayId, Archive::ObjectId) override {}
    void idReleased(Archive::ArrayId, Archive::ObjectId) override {}
    void objectReplaced(Archive::ArrayId arrayId, const ObjectSlot&) override
    {
        if (arrayId == 50)
            ++stationsReplaced;
    }
    void objectAdded(Archive::ArrayId, const ObjectSlot&) override {}
    void objectRemoved(Archive::ArrayId, Archive::ObjectId, std::uint32_t) override {}
    int commits = 0;
    int stationsReplaced = 0;
};

const QUuid themeA(QStringLiteral("{0b6d7c52-4c55-4a43-9b1e-1a0c8f1f0a01}"));
const QUuid themeB(QStringLiteral("{0b6d7c52-4c55-4a43-9b1e-1a0c8f1f0a02}"));
const QUuid themeGone(QStringLiteral("{0b6d7c52-4c55-4a43-9b1e-1a0c8f1f0a03}"));
const QUuid themeOld(QStringLiteral("{0b6d7c52-4c55-4a43-9b1e-1a0c8f1f0a04}"));

class StationThemesTest : public EngineProjectTest
{
protected:
    void registerServices() override
    {
        if (!withLibrary)
            return;
        EngineServiceFactories::set(
            7, [this](TovikAppEngine&) { return std::make_unique<ThemeLibraryDouble>(7, log); });
    }
    ThemeLibraryDouble* library() { return engine->serviceAs<ThemeLibraryDouble>(7); }

    Archive::ObjectId addStation(const QUuid& theme, unsigned revision)
    {
        Archive::EditTransaction transaction(project->databaseId());
        auto station = Archive::ObjectPtr<TouchStation>::create();
        station->setTheme({theme, revision});
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<TouchStation>(), id, station, project->databaseId());
        transaction.commit();
        return id;
    }
    TouchStation::ThemeKey themeOf(Archive::ObjectId id)
    {
        return Archive::ConstObjectPtr<TouchStation>::find(id, project->databaseId())->getTheme();
    }
    // Activates while counting the commits.
    CommitCounter activateCounting()
    {
        CommitCounter counter;
        Archive::Database::setChangeObserver(&counter, project->databaseId());
        activate();
        Archive::Database::setChangeObserver(nullptr, project->databaseId());
        return counter;
    }

    bool withLibrary = true;
};

TEST_F(StationThemesTest, KnownThemesStayAndNothingIsCommittedForThem)
{
    const auto a = addStation(themeA, 3);
    const auto b = addStation(themeB, 1);
    library()->known = {themeA, themeB};
    library()->revisions = {{themeA, 5}, {themeB, 1}};
    library()->defaultId = themeB;
    const CommitCounter counter = activateCounting();
    EXPECT_EQ(themeOf(a), TouchStation::ThemeKey(themeA, 3u));
    EXPECT_EQ(themeOf(b), TouchStation::ThemeKey(themeB, 1u));
    EXPECT_EQ(counter.stationsReplaced, 0);
    // Only step 4's transaction is committed.
    EXPECT_EQ(counter.commits, 1);
    EXPECT_EQ(library()->workingFolder, folder());
    EXPECT_EQ(library()->searchFolders, QStringList{applicationThemesFolder()});
}

TEST_F(StationThemesTest, AMissingThemeBecomesTheLibrarysDefaultInOneCommit)
{
    const auto kept = addStation(themeA, 3);
    const auto gone = addStation(themeGone, 8);
    const auto recorded = addStation(themeOld, 4);
    const auto none = addStation(QUuid(), 0);
    library()->known = {themeA, themeB};
    // The library still has a revision record of the old theme it no longer holds.
    library()->revisions = {{themeA, 5}, {themeB, 2}, {themeOld, 6}};
    library()->defaultId = themeB;
    const CommitCounter counter = activateCounting();
    // The default theme with the default theme's revision, never the missing theme's.
    EXPECT_EQ(themeOf(kept), TouchStation::ThemeKey(themeA, 3u));
    EXPECT_EQ(themeOf(gone), TouchStation::ThemeKey(themeB, 2u));
    EXPECT_EQ(themeOf(recorded), TouchStation::ThemeKey(themeB, 2u));
    EXPECT_EQ(themeOf(none), TouchStation::ThemeKey(themeB, 2u));
    EXPECT_EQ(counter.stationsReplaced, 3);
    EXPECT_EQ(counter.commits, 2);
}

TEST_F(StationThemesTest, WithAnEmptyLibraryTheThemeIsNullWithRevisionMinusOne)
{
    const auto gone = addStation(themeGone, 8);
    const CommitCounter counter = activateCounting();
    EXPECT_EQ(themeOf(gone), TouchStation::ThemeKey(QUuid(), 0xFFFFFFFFu));
    EXPECT_EQ(counter.stationsReplaced, 1);
}

class NoThemeLibraryTest : public StationThemesTest
{
protected:
    void SetUp() override
    {
        withLibrary = false;
        StationThemesTest::SetUp();
    }
};

TEST_F(NoThemeLibraryTest, WithoutALibraryTheStationsKeepTheirThemes)
{
    const auto gone = addStation(themeGone, 8);
    const CommitCounter counter = activateCounting();
    EXPECT_EQ(themeOf(gone), TouchStation::ThemeKey(themeGone, 8u));
    EXPECT_EQ(counter.stationsReplaced, 0);
    EXPECT_EQ(counter.commits, 1);
}

TEST_F(ProjectActivationTest, ASetFolderReachesItsServicesAndTheBuildQueue)
{
    activate();
    log.clear();
    QTemporaryDir moved;
    ASSERT_TRUE(moved.isValid());
    engine->setProjectFolder(true, moved.path());
    const std::string path = moved.path().toStdString();
    EXPECT_EQ(
        entries("setProjectFolder"),
        (std::vector<std::string>{"130:setProjectFolder:" + path + "/io_modules",
                                  "37:setProjectFolder:" + path, "8:setProjectFolder:" + path}));
    EXPECT_EQ(BuildTask::frameArrayFolder(), moved.path() + QStringLiteral("/framearrays/"));

    log.clear();
    engine->setProjectFolder(false, QString());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(BuildTask::frameArrayFolder(), moved.path() + QStringLiteral("/framearrays/"));
}

} // namespace
