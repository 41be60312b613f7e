// The live output manager: availability from the watched controller, the exclusive modes with
// their login helpers, the receiver and end marker of live output (nothing queued survives it),
// the highlighters by universe kind, leaving "Arrange", activation and deactivation.
#include "output/channel_highlighter.h"
#include "output/dmx_output_event.h"
#include "output/live_output_frame.h"
#include "output/live_output_manager.h"
#include "output/live_output_node_access.h"
#include "output/live_output_node_watch.h"
#include "output/output_live.h"
#include "output/patch_highlight_source.h"

#include "support/kind_table_database.h"

#include "model/controller.h"
#include "model/universe.h"

#include "archive/object_access.h"

#include <QAction>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using Mgr = LiveOutputManager;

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
    void sendDaliCommand(const NodeKey&, const DaliMacro&) override {}
    void addPendingRequest(const NodeKey&, std::uint16_t, int, std::uint8_t, int, std::uint8_t,
                           const QByteArray&, std::uint8_t) override
    {
    }
    void removePendingRequests(const NodeKey&, std::uint16_t, int) override {}

    int frames = 0;
    NodeKey lastNode;
    std::vector<NodeKey> stops;
    bool receiverSetAtStop = false;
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

class ManagerDaliHighlighter : public ChannelHighlighter
{
public:
    using ChannelHighlighter::ChannelHighlighter;
    std::vector<unsigned> on;

protected:
    void highlightAddress(unsigned address, bool set) override
    {
        if (set)
            on.push_back(address);
    }
    void clearAllHighlights() override {}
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

class LiveOutputManagerTest : public KindTableDatabaseTest
{
protected:
    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        project = QUuid::createUuid();
        Archive::Database::setUuid(project, dbId);
        edit([this] {
            auto controller = Archive::ObjectPtr<Controller>::create();
            controller->setSerialNumber(0, QStringLiteral("SER-1"));
            Archive::ObjectId id = 0;
            Archive::addObject(getArrayIdForType<Controller>(), id, controller);
            dmxUniverse = addUniverse(OutputDriverType::Dmx, 1);
            daliUniverse = addUniverse(OutputDriverType::Dali, 3);
            dovrelUniverse = addUniverse(OutputDriverType::OrlumeDovrel, 0);
        });
        manager = std::make_unique<Mgr>(nodes, &receiver, watch, patch);
        manager->setDaliHighlighter(&dali);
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
        KindTableDatabaseTest::TearDown();
    }
    static Archive::ObjectId addUniverse(OutputDriverType type, std::uint32_t value)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<Universe>(), id,
                           Archive::ObjectPtr<Universe>::create(0, UniverseAddress(type, value)));
        return id;
    }
    void available() { watch.set(true, true, true, project, true); }

    QUuid project;
    Archive::ObjectId dmxUniverse = 0;
    Archive::ObjectId daliUniverse = 0;
    Archive::ObjectId dovrelUniverse = 0;
    ManagerNodeAccess nodes;
    ScriptedNodeWatch watch;
    ScriptedPatchSource patch;
    EventCounter receiver;
    ChannelHighlightBuffer daliBufferForHighlighter{64};
    ManagerDaliHighlighter dali{&daliBufferForHighlighter};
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
        EXPECT_EQ(dali.isActive(), c.dali) << c.universe;
    }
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
