// The patch usage of the main controller: what refresh, patch announcements, capacity changes
// and reset announce.
#include "output/patch_project.h"

#include "appengine/patch_usage.h"

#include "archive/database.h"

#include <QCoreApplication>
#include <QSignalSpy>

using PatchTest::PatchProjectTest;

class PatchUsageTest : public PatchProjectTest
{
protected:
    void SetUp() override
    {
        PatchProjectTest::SetUp();
        addController(7, 0, [](Controller& c) { c.setCapacity(512); });
        model = addPlainModel(2, 5);
        fixture = addFixture(model);
        universe = addUniverse(0, dmx(0), {PatchRecord(fixture.elements[0], 0, 0, 5)});
        activate();
    }

    // A patch edit as the patch operations make it: the universe changes and the controller's
    // usage figure goes stale; then the cache announces it, and the usage reads the figure when
    // the event loop next turns.
    void patch(const std::function<void(Universe&)>& change)
    {
        const Archive::ArrayChangeSignal signal = editUniverse(universe, change);
        edit([] { UsageTracker::invalidateControllerPatchUsage(0); });
        cache().onUniverseArrayChanged(signal);
        cache().flushChanges();
        QCoreApplication::processEvents();
    }

    static std::pair<uint, uint> figures(const QList<QVariant>& arguments)
    {
        return {arguments.at(0).toUInt(), arguments.at(1).toUInt()};
    }

    Archive::ObjectId model = Archive::INVALID_OBJECT;
    AddedFixture fixture;
    Archive::ObjectId universe = Archive::INVALID_OBJECT;
};

TEST_F(PatchUsageTest, RefreshAlwaysAnnouncesPatchEditsOnlyWhenTheCountChanges)
{
    PatchUsage usage(cache());
    QSignalSpy spy(&usage, &PatchUsage::usageChanged);
    usage.refresh();
    usage.refresh();
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(figures(spy.at(1)), std::make_pair(5u, 512u));

    // The same element at another address: the count stays.
    patch([&](Universe& u) {
        u.removePatchRecord(PatchRecord(fixture.elements[0], 0, 0, 5));
        u.addPatchRecord(PatchRecord(fixture.elements[0], 0, 100, 5));
    });
    EXPECT_EQ(spy.count(), 2);

    patch([&](Universe& u) { u.addPatchRecord(PatchRecord(fixture.elements[1], 0, 5, 5)); });
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(figures(spy.at(2)), std::make_pair(10u, 512u));
    EXPECT_EQ(usage.used(), 10u);
}

TEST_F(PatchUsageTest, ACapacityChangeAnnouncesTheOldUsageWithTheNewTotal)
{
    PatchUsage usage(cache());
    usage.refresh();
    QSignalSpy spy(&usage, &PatchUsage::usageChanged);
    usage.onControllersChanged();
    EXPECT_EQ(spy.count(), 0);
    edit([] { Archive::ObjectPtr<Controller>::edit(0)->setCapacity(1024); });
    usage.onControllersChanged();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(figures(spy.at(0)), std::make_pair(5u, 1024u));
}

TEST_F(PatchUsageTest, ResetAnnouncesNothingUsedOfNothing)
{
    PatchUsage usage(cache());
    QSignalSpy spy(&usage, &PatchUsage::usageChanged);
    usage.reset();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(figures(spy.at(0)), std::make_pair(0u, 0u));
    usage.refresh();
    EXPECT_EQ(figures(spy.at(1)), std::make_pair(5u, 512u));
    usage.reset();
    EXPECT_EQ(usage.total(), 512u) << "the capacity stays stored";
}

// A patch edit whose announcement is still on its way when the project closes: after the reset
// the usage stays at nothing, also when the database is gone by the time the call arrives.
TEST_F(PatchUsageTest, AnAnnouncementArrivingAfterTheProjectClosedReadsNothing)
{
    PatchUsage usage(cache());
    usage.refresh();
    QSignalSpy spy(&usage, &PatchUsage::usageChanged);
    const Archive::ArrayChangeSignal signal = editUniverse(universe, [&](Universe& u) {
        u.addPatchRecord(PatchRecord(fixture.elements[1], 0, 5, 5));
    });
    edit([] { UsageTracker::invalidateControllerPatchUsage(0); });
    cache().onUniverseArrayChanged(signal);
    cache().flushChanges();
    usage.reset();
    const int openId = Archive::Database::defaultId();
    Archive::Database::setDefaultId(-1);
    struct RestoreDefault
    {
        int id;
        ~RestoreDefault() { Archive::Database::setDefaultId(id); }
    } restore{openId};
    EXPECT_NO_THROW(QCoreApplication::processEvents());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(figures(spy.at(0)), std::make_pair(0u, 0u));
    EXPECT_EQ(usage.used(), 0u);
}
