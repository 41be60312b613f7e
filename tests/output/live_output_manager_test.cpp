// The live output manager: availability from the watched controller, the exclusive modes with
// their login helpers, the receiver and end marker of live output (nothing queued survives it),
// the highlighters by universe kind, the DALI line of the shown DALI universe and its change with
// the remote devices, leaving "Arrange", activation and deactivation.
#include "dali_universe_database.h"

#include "output/dmx_output_event.h"
#include "output/live_output_frame.h"
#include "output/live_output_manager.h"
#include "output/live_output_node_access.h"
#include "output/live_output_node_watch.h"
#include "output/output_live.h"
#include "output/patch_highlight_source.h"

#include "appengine/usage_tracker.h"
#include "model/controller.h"
#include "model/remote_device.h"
#include "model/universe.h"

#include "archive/object_access.h"

#include <QAction>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using Mgr = LiveOutputManager;

// A queued DALI request; kind -1 stands for the drop of a line's queue.
struct ManagerDaliRequest
{
    NodeKey node;
    std::uint16_t lineKey;
    int lineIndex;
    int kind;
    std::uint8_t address;
    QByteArray data;

    bool operator==(const ManagerDaliRequest& other) const
    {
        return node == other.node && lineKey == other.lineKey && lineIndex == other.lineIndex &&
               kind == other.kind && address == other.address && data == other.data;
    }
};

std::ostream& operator<<(std::ostream& out, const ManagerDaliRequest& request)
{
    return out << request.node.serial.toStdString() << " line " << request.lineKey << "/"
               << request.lineIndex << " kind " << request.kind << " address "
               << int(request.address) << " data " << request.data.toHex().toStdString();
}

class ManagerNodeAccess : public LiveOutputNodeAccess
{
public:
    void sendLiveFrame(const NodeKey& node, const LiveOutputFrame&) override
    {
        ++frames;
        lastNode = node;
    }
    void stopLiveOutput(const NodeKey& node) override
    {
        stops.push_back(node);
        receiverSetAtStop = OutputLive::isActive();
    }
    bool sendDaliCommand(const NodeKey&, std::array<std::uint8_t, 2>, std::uint8_t,
                         const Dali::BackwardsMessage&, std::uint8_t) override
    {
        return false;
    }
    void addPendingRequest(const NodeKey& node, std::uint16_t lineKey, int lineIndex, std::uint8_t,
                           int kind, std::uint8_t address, const QByteArray& data,
                           std::uint8_t) override
    {
        dali.push_back({node, lineKey, lineIndex, kind, address, data});
    }
    void removePendingRequests(const NodeKey& node, std::uint16_t lineKey, int lineIndex) override
    {
        dali.push_back({node, lineKey, lineIndex, -1, 0, QByteArray()});
    }

    int frames = 0;
    NodeKey lastNode;
    std::vector<NodeKey> stops;
    bool receiverSetAtStop = false;
    std::vector<ManagerDaliRequest> dali;
};

class ScriptedNodeWatch : public LiveOutputNodeWatch
{
public:
    void setWatchedKey(const NodeKey& key) override { keys.push_back(key); }
    bool isLocal() const override { return local; }
    bool isUsable() const override { return usable; }
    bool hasBothStatusFlags() const override { return flags; }
    QUuid projectUuid() const override { return project; }
    bool isAuthenticated() const override { return authenticated; }

    void set(bool isLocal, bool isUsable, bool bothFlags, QUuid uuid, bool loggedIn)
    {
        local = isLocal;
        usable = isUsable;
        flags = bothFlags;
        project = uuid;
        authenticated = loggedIn;
        emit nodeChanged();
    }

    std::vector<NodeKey> keys;
    bool local = false;
    bool usable = false;
    bool flags = false;
    QUuid project;
    bool authenticated = false;
};

class ScriptedPatchSource : public PatchHighlightSource
{
public:
    std::int32_t currentUniverse() const override { return universe; }
    std::vector<int> selectedRows() const override { return {}; }
    bool rowChannels(int row, RowChannels& channels) const override
    {
        const auto found = rows.find(row);
        if (found == rows.end())
            return false;
        channels = found->second;
        return true;
    }
    void show(std::int32_t id)
    {
        emit universeAboutToChange();
        universe = id;
        emit universeChanged(id);
    }

    std::int32_t universe = -1;
    std::map<int, RowChannels> rows;
};

class EventCounter : public QObject
{
public:
    bool event(QEvent* event) override
    {
        if (event->type() == OutputLive::DmxOutputEvent::type())
            ++received;
        return QObject::event(event);
    }
    int received = 0;
};

class LiveOutputManagerTest : public DaliUniverseDatabaseTest
{
protected:
    void SetUp() override
    {
        DaliUniverseDatabaseTest::SetUp();
        project = QUuid::createUuid();
        Archive::Database::setUuid(project, dbId);
        edit([this] {
            auto controller = Archive::ObjectPtr<Controller>::create();
            controller->setKind(7);
            controller->setSerialNumber(0, QStringLiteral("SER-1"));
            Archive::ObjectId id = 0;
            Archive::addObject(getArrayIdForType<Controller>(), id, controller);
            dmxUniverse = addUniverse(OutputDriverType::Dmx, 1);
            // The controller's own DALI line hosts interface 3.
            UsageTracker::addDaliInterface(3, DaliInterfaceOwner{19, 0, 0});
            daliUniverse = addUniverse(OutputDriverType::Dali, 3);
            dovrelUniverse = addUniverse(OutputDriverType::OrlumeDovrel, 0);
        });
        manager = std::make_unique<Mgr>(nodes, &receiver, watch, patch);
        manager->setHelperCheck([this](Mgr::Mode mode) {
            helperCalls.push_back(mode);
            if (duringHelper)
                duringHelper();
            return helperAccepts;
        });
        manager->activateProject();
    }
    void TearDown() override
    {
        manager.reset();
        OutputLive::setReceiver(nullptr);
        DaliUniverseDatabaseTest::TearDown();
    }
    static Archive::ObjectId addUniverse(OutputDriverType type, std::uint32_t value)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<Universe>(), id,
                           Archive::ObjectPtr<Universe>::create(0, UniverseAddress(type, value)));
        return id;
    }
    void available() { watch.set(true, true, true, project, true); }
    // A remote DALI unit of the type and number on the controller, its lines hosting the
    // interfaces given by line.
    Archive::ObjectId addDaliDevice(std::uint8_t number, std::uint32_t controllerId,
                                    const std::map<std::uint32_t, std::uint32_t>& interfaces,
                                    const QString& serial = QString())
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto device = Archive::ObjectPtr<RemoteDevice>::create(RDKey(115, number));
            device->setControllerId(controllerId);
            device->setSerialNumber(serial, 0);
            for (const auto& [line, interfaceId] : interfaces)
                device->setDaliInterfaceId(line, interfaceId);
            Archive::addObject(getArrayIdForType<RemoteDevice>(), id, device);
            UsageTracker::addRemoteDevice(*Archive::ConstObjectPtr<RemoteDevice>(
                Archive::findCurrentObject(getArrayIdForType<RemoteDevice>(), id)));
        });
        return id;
    }
    // Highlighting on, the universe shown and its address 5 highlighted: the requests queued
    // from the highlight on.
    std::vector<ManagerDaliRequest> highlightAddressFiveOn(Archive::ObjectId universe)
    {
        available();
        manager->highlightAction()->setChecked(true);
        patch.show(static_cast<std::int32_t>(universe));
        patch.rows[0] = {5, {255}};
        nodes.dali.clear();
        manager->highlightPatchRecord(0, true);
        return nodes.dali;
    }

    QUuid project;
    Archive::ObjectId dmxUniverse = 0;
    Archive::ObjectId daliUniverse = 0;
    Archive::ObjectId dovrelUniverse = 0;
    ManagerNodeAccess nodes;
    ScriptedNodeWatch watch;
    ScriptedPatchSource patch;
    EventCounter receiver;
    std::unique_ptr<Mgr> manager;
    std::vector<Mgr::Mode> helperCalls;
    std::function<void()> duringHelper;
    bool helperAccepts = false;
};

TEST_F(LiveOutputManagerTest, ActivationWatchesTheProjectsController)
{
    ASSERT_FALSE(watch.keys.empty());
    EXPECT_EQ(watch.keys.back(), NodeKey(7, QStringLiteral("SER-1")));
    EXPECT_EQ(manager->watchedKey(), NodeKey(7, QStringLiteral("SER-1")));
    EXPECT_EQ(manager->dmxHighlighter().nodeKey(), NodeKey(7, QStringLiteral("SER-1")));
    EXPECT_EQ(manager->daliHighlighter().nodeKey(), NodeKey(7, QStringLiteral("SER-1")));
}

TEST_F(LiveOutputManagerTest, AvailabilityAndWhatItUnchecks)
{
    struct Case
    {
        bool local, usable, flags, sameProject, loggedIn;
        int availability;
    };
    const Case cases[] = {
        {true, true, true, true, true, 2},      {true, true, true, true, false, 1},
        {false, true, true, true, true, 0},     {true, false, true, true, true, 0},
        {true, true, false, true, true, 0},     {true, true, true, false, true, 0},
        {false, false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        available();
        manager->liveOutputAction()->setChecked(true);
        ASSERT_EQ(manager->mode(), Mgr::LiveOutput);
        watch.set(c.local, c.usable, c.flags, c.sameProject ? project : QUuid::createUuid(),
                  c.loggedIn);
        EXPECT_EQ(manager->availability(), c.availability);
        const bool kept = c.availability == Mgr::Available;
        EXPECT_EQ(manager->liveOutputAction()->isChecked(), kept);
        EXPECT_EQ(manager->mode(), kept ? Mgr::LiveOutput : Mgr::Off);
        EXPECT_EQ(OutputLive::isActive(), kept);
        manager->liveOutputAction()->setChecked(false);
    }
}

TEST_F(LiveOutputManagerTest, ModesExcludeEachOther)
{
    available();
    patch.show(static_cast<std::int32_t>(dmxUniverse));
    manager->highlightAction()->setChecked(true);
    EXPECT_EQ(manager->mode(), Mgr::PatchHighlight);
    EXPECT_TRUE(manager->dmxHighlighter().isActive());

    manager->liveOutputAction()->setChecked(true);
    EXPECT_EQ(manager->mode(), Mgr::LiveOutput);
    EXPECT_FALSE(manager->highlightAction()->isChecked());
    EXPECT_FALSE(manager->dmxHighlighter().isActive());
    EXPECT_TRUE(OutputLive::isActive());
    // Passing from one mode to the other ends nothing on the controller.
    EXPECT_TRUE(nodes.stops.empty());

    manager->highlightAction()->setChecked(true);
    EXPECT_EQ(manager->mode(), Mgr::PatchHighlight);
    EXPECT_FALSE(manager->liveOutputAction()->isChecked());
    EXPECT_FALSE(OutputLive::isActive());
    EXPECT_TRUE(helperCalls.empty());
}

TEST_F(LiveOutputManagerTest, HelperDecidesWhenNotAvailable)
{
    struct Case
    {
        bool install;
        bool accepts;
        bool loggedInDuringHelper;
        bool dropsDuringHelper;
        int mode;
    };
    const Case cases[] = {
        {true, false, false, false, Mgr::Off},
        {false, false, false, false, Mgr::Off},
        {true, true, true, false, Mgr::LiveOutput},
        // The node goes away while the helper runs and the helper gives up.
        {true, false, false, true, Mgr::Off},
    };
    for (const Case& c : cases) {
        watch.set(true, true, true, project, false);
        ASSERT_EQ(manager->availability(), Mgr::NotLoggedIn);
        helperCalls.clear();
        nodes.stops.clear();
        helperAccepts = c.accepts;
        duringHelper = [&] {
            if (c.loggedInDuringHelper)
                watch.set(true, true, true, project, true);
            if (c.dropsDuringHelper)
                watch.set(false, false, false, QUuid(), false);
        };
        if (!c.install)
            manager->setHelperCheck({});
        manager->liveOutputAction()->setChecked(true);
        EXPECT_EQ(helperCalls.size(), c.install ? 1u : 0u);
        EXPECT_EQ(manager->liveOutputAction()->isChecked(), c.mode == Mgr::LiveOutput);
        EXPECT_EQ(manager->mode(), c.mode);
        if (c.mode == Mgr::Off) {
            // A refused helper never reaches the mode change.
            EXPECT_TRUE(nodes.stops.empty());
            EXPECT_FALSE(OutputLive::isActive());
        }
        manager->liveOutputAction()->setChecked(false);
        manager->setHelperCheck([this](Mgr::Mode mode) {
            helperCalls.push_back(mode);
            if (duringHelper)
                duringHelper();
            return helperAccepts;
        });
    }
}

TEST_F(LiveOutputManagerTest, EndingLiveOutputClearsTheReceiverAndDropsQueuedFrames)
{
    available();
    manager->liveOutputAction()->setChecked(true);
    auto frame = std::make_unique<LiveOutputFrame>();
    ASSERT_TRUE(OutputLive::postDmxOutput(0, frame));
    manager->liveOutputAction()->setChecked(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(receiver.received, 0);
    ASSERT_EQ(nodes.stops.size(), 1u);
    EXPECT_EQ(nodes.stops.front(), NodeKey(7, QStringLiteral("SER-1")));
    EXPECT_FALSE(nodes.receiverSetAtStop);
    EXPECT_EQ(manager->mode(), Mgr::Off);
}

TEST_F(LiveOutputManagerTest, HighlightersFollowTheUniverseKind)
{
    available();
    manager->highlightAction()->setChecked(true);
    struct Case
    {
        std::int32_t universe;
        bool dmx;
        bool dali;
    };
    const Case cases[] = {
        {static_cast<std::int32_t>(dmxUniverse), true, false},
        {static_cast<std::int32_t>(daliUniverse), false, true},
        {static_cast<std::int32_t>(dovrelUniverse), false, false},
        {-1, false, false},
        {4711, false, false},
        {static_cast<std::int32_t>(dmxUniverse), true, false},
    };
    for (const Case& c : cases) {
        patch.show(c.universe);
        EXPECT_EQ(manager->dmxHighlighter().isActive(), c.dmx) << c.universe;
        EXPECT_EQ(manager->daliHighlighter().isActive(), c.dali) << c.universe;
    }
}

TEST_F(LiveOutputManagerTest, DaliUniverseHighlightsOnTheLineOfItsHost)
{
    // Line keys: host type in the low byte, host number in the high one.
    const NodeKey controller(7, QStringLiteral("SER-1"));
    addDaliDevice(2, 0, {{0, 9}, {1, 10}});
    addDaliDevice(9, 0, {{0, 11}}, QStringLiteral("D4-9"));
    addDaliDevice(10, 0, {{0, 12}});
    addDaliDevice(3, 1, {{0, 13}});
    edit([] { UsageTracker::addDaliInterface(15, DaliInterfaceOwner{19, 1, 0}); });
    struct Case
    {
        std::uint32_t interfaceId;
        bool target;
        std::uint16_t lineKey;
        int lineIndex;
    };
    const Case cases[] = {
        {3, true, 356, 0},   // the controller itself: type 100, number 1
        {10, true, 627, 1},  // MUV D4 number 2, its second line: 115 + 2 * 256
        {9, true, 627, 0},   // the same unit's first line
        {11, true, 2419, 0}, // number 9, above the type's 4, found by its serial: 115 + 9 * 256
        {12, false, 0, 0},   // number 10 without a serial number
        {13, false, 0, 0},   // a unit of another controller
        {15, false, 0, 0},   // another controller's own line
        {14, false, 0, 0},   // an interface no one hosts
    };
    for (const Case& c : cases) {
        const std::vector<ManagerDaliRequest> queued =
            highlightAddressFiveOn(addDaliUniverse(c.interfaceId));
        EXPECT_EQ(manager->daliHighlighter().isActive(), c.target) << c.interfaceId;
        EXPECT_FALSE(manager->dmxHighlighter().isActive());
        if (c.target) {
            const ManagerDaliRequest on{controller, c.lineKey, c.lineIndex,
                                        1,          5,         QByteArray(1, char(254))};
            EXPECT_EQ(queued, std::vector<ManagerDaliRequest>{on}) << c.interfaceId;
        } else {
            EXPECT_TRUE(queued.empty()) << c.interfaceId;
        }
        manager->highlightAction()->setChecked(false);
    }
}

TEST_F(LiveOutputManagerTest, ControllerModelGivesItsOwnDaliLine)
{
    struct Case
    {
        HardwareType kind;
        bool target;
        std::uint16_t lineKey;
    };
    const Case cases[] = {{7, true, 356}, {3, true, 108}, {5, false, 0}};
    for (const Case& c : cases) {
        edit([&] { Archive::ObjectPtr<Controller>::edit(0)->setKind(c.kind); });
        const std::vector<ManagerDaliRequest> queued = highlightAddressFiveOn(daliUniverse);
        EXPECT_EQ(manager->daliHighlighter().isActive(), c.target) << int(c.kind);
        if (c.target) {
            ASSERT_EQ(queued.size(), 1u) << int(c.kind);
            EXPECT_EQ(queued[0].lineKey, c.lineKey);
            EXPECT_EQ(queued[0].lineIndex, 0);
        } else {
            EXPECT_TRUE(queued.empty()) << int(c.kind);
        }
        manager->highlightAction()->setChecked(false);
        patch.show(static_cast<std::int32_t>(dmxUniverse));
    }
}

TEST_F(LiveOutputManagerTest, RemoteDeviceChangeMovesTheHighlightToTheNewLine)
{
    const NodeKey controller(7, QStringLiteral("SER-1"));
    const Archive::ObjectId device = addDaliDevice(2, 0, {{1, 10}});
    highlightAddressFiveOn(addDaliUniverse(10));

    // Renumbered from 2 to 3: the old line goes dark, the new one gets the highlighted ballast.
    edit([&] { Archive::ObjectPtr<RemoteDevice>::edit(device)->setDeviceNumber(3); });
    nodes.dali.clear();
    manager->onRemoteDevicesChanged();
    const QByteArray off(1, '\0');
    const std::vector<ManagerDaliRequest> moved = {
        {controller, 627, 1, -1, 0, QByteArray()},
        {controller, 627, 1, 3, 0, off},
        {controller, 883, 1, -1, 0, QByteArray()},
        {controller, 883, 1, 3, 0, off},
        {controller, 883, 1, 1, 5, QByteArray(1, char(254))},
    };
    EXPECT_EQ(nodes.dali, moved);
    EXPECT_TRUE(manager->daliHighlighter().isActive());

    // A change that leaves the line as it was sends nothing.
    nodes.dali.clear();
    manager->onRemoteDevicesChanged();
    EXPECT_TRUE(nodes.dali.empty());

    // Given to another controller: the line is released and highlighting stops there.
    edit([&] { Archive::ObjectPtr<RemoteDevice>::edit(device)->setControllerId(1); });
    manager->onRemoteDevicesChanged();
    EXPECT_EQ(nodes.dali,
              (std::vector<ManagerDaliRequest>{{controller, 883, 1, -1, 0, QByteArray()},
                                               {controller, 883, 1, 3, 0, off}}));
    EXPECT_FALSE(manager->daliHighlighter().isActive());
    EXPECT_EQ(manager->mode(), Mgr::PatchHighlight);

    // With a DMX universe shown, remote-device changes leave the DALI line alone.
    patch.show(static_cast<std::int32_t>(dmxUniverse));
    edit([&] { Archive::ObjectPtr<RemoteDevice>::edit(device)->setControllerId(0); });
    nodes.dali.clear();
    manager->onRemoteDevicesChanged();
    EXPECT_TRUE(nodes.dali.empty());
    EXPECT_FALSE(manager->daliHighlighter().isActive());
}

TEST_F(LiveOutputManagerTest, PatchRecordsReachTheBufferOfTheUniverseKind)
{
    patch.rows[0] = {40, {255, 255, 255}};
    patch.rows[1] = {12, {255}};
    patch.rows[2] = {64, {255}};
    manager->highlightPatchRecord(0, true);
    EXPECT_FALSE(manager->daliBuffer().any());

    patch.show(static_cast<std::int32_t>(daliUniverse));
    manager->highlightPatchRecord(1, true);
    manager->highlightPatchRecord(2, true);
    manager->highlightPatchRecord(9, true);
    EXPECT_TRUE(manager->daliBuffer().isHighlighted(12));
    EXPECT_FALSE(manager->daliBuffer().isHighlighted(63));
    manager->clearHighlight();
    EXPECT_FALSE(manager->daliBuffer().any());
    manager->highlightPatchRecord(1, true);
    // Another universe: the DALI buffer is cleared before the change.
    patch.show(static_cast<std::int32_t>(dmxUniverse));
    EXPECT_FALSE(manager->daliBuffer().any());
}

TEST_F(LiveOutputManagerTest, LeavingArrangeEndsHighlightingOnly)
{
    available();
    manager->highlightAction()->setChecked(true);
    manager->onArrangeExited();
    EXPECT_EQ(manager->mode(), Mgr::Off);
    manager->liveOutputAction()->setChecked(true);
    manager->onArrangeExited();
    EXPECT_EQ(manager->mode(), Mgr::LiveOutput);
    EXPECT_TRUE(manager->liveOutputAction()->isChecked());
}

TEST_F(LiveOutputManagerTest, DeactivationResetsEverything)
{
    available();
    patch.show(static_cast<std::int32_t>(dmxUniverse));
    manager->liveOutputAction()->setChecked(true);
    manager->deactivateProject();
    EXPECT_EQ(manager->mode(), Mgr::Off);
    EXPECT_FALSE(manager->liveOutputAction()->isChecked());
    EXPECT_FALSE(manager->highlightAction()->isChecked());
    EXPECT_EQ(manager->availability(), Mgr::Unavailable);
    EXPECT_EQ(manager->currentUniverse(), -1);
    EXPECT_EQ(manager->currentKind(), 0);
    EXPECT_EQ(manager->watchedKey(), NodeKey(7, QString()));
    EXPECT_EQ(watch.keys.back(), NodeKey(7, QString()));
    EXPECT_FALSE(OutputLive::isActive());
    // No longer watching.
    watch.set(true, true, true, project, true);
    EXPECT_EQ(manager->availability(), Mgr::Unavailable);
}

TEST_F(LiveOutputManagerTest, TextsAndIcons)
{
    EXPECT_EQ(manager->liveOutputAction()->text(), "Live Output");
    EXPECT_EQ(manager->liveOutputAction()->toolTip(), "Playback simulation on connected fixtures");
    EXPECT_EQ(manager->highlightAction()->text(), "Highlight");
    EXPECT_EQ(manager->highlightAction()->toolTip(),
              "Identify fixtures by setting selected channels to full");
    EXPECT_TRUE(manager->liveOutputAction()->isCheckable());
    QStringList names;
    manager->updateIcons([&](const QString& name) {
        names << name;
        return QIcon();
    });
    EXPECT_EQ(names, QStringList({"live_output", "highlight_fixtures"}));
}

} // namespace

TEST_F(LiveOutputManagerTest, WithoutAHelperTheStripLearnsWhyNothingStarted)
{
    manager->setHelperCheck(nullptr);
    std::vector<QString> said;
    QObject::connect(manager.get(), &Mgr::startRefused,
                     [&](const QString& text) { said.push_back(text); });
    struct Case
    {
        bool local, usable, flags, sameProject, loggedIn;
        const char* reason;
    };
    const Case cases[] = {
        {false, true, true, true, true, "the controller is offline"},
        {true, false, true, true, true, "the controller is offline"},
        {true, true, false, true, true, "the controller is offline"},
        {true, true, true, false, true, "the controller runs another project"},
        {true, true, true, true, false, "you are not logged in to the controller"},
    };
    for (const Case& c : cases) {
        said.clear();
        watch.set(c.local, c.usable, c.flags, c.sameProject ? project : QUuid::createUuid(),
                  c.loggedIn);
        manager->refreshAvailability();
        manager->liveOutputAction()->setChecked(true);
        manager->highlightAction()->setChecked(true);
        EXPECT_FALSE(manager->liveOutputAction()->isChecked()) << c.reason;
        EXPECT_EQ(manager->mode(), Mgr::Off) << c.reason;
        ASSERT_EQ(said.size(), 2u) << c.reason;
        EXPECT_EQ(said[0], QStringLiteral("Live output did not start: %1.").arg(c.reason));
        EXPECT_EQ(said[1], QStringLiteral("Highlight did not start: %1.").arg(c.reason));
    }
    // No controller assigned: the project's controller has no serial number.
    edit([] { Archive::ObjectPtr<Controller>::edit(0)->setSerialNumber(0, QString()); });
    manager->refreshController();
    said.clear();
    manager->liveOutputAction()->setChecked(true);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], QStringLiteral("Live output did not start: no controller is assigned to "
                                      "the project."));
    // Available: nothing to say, the mode starts.
    edit([] {
        Archive::ObjectPtr<Controller>::edit(0)->setSerialNumber(0, QStringLiteral("SER-1"));
    });
    manager->refreshController();
    available();
    manager->refreshAvailability();
    said.clear();
    manager->liveOutputAction()->setChecked(true);
    EXPECT_TRUE(said.empty());
    EXPECT_EQ(manager->mode(), Mgr::LiveOutput);
}
