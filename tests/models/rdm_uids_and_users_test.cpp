// A fixture's RDM UIDs: their text, no reset for an unchanged list, one reset when the fixture
// goes, edits handed to the page, a long list; a controller's users reloaded on every change
// the watcher reports.
#include "item_model_engine_test.h"

#include "models/fixture_rdm_uids_edit_iterface.h"
#include "models/fixture_rdm_uids_model.h"
#include "models/node_user_database_model.h"

#include "network/node_watcher.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class RecordingUidEditor : public FixtureRdmUidsEditIterface
{
public:
    void addUid(std::uint32_t fixtureId, const Rdm::DeviceId& uid) override
    {
        calls << QStringLiteral("add %1 %2").arg(fixtureId).arg(Rdm::uidToString(uid));
    }
    void removeUid(std::uint32_t fixtureId, const Rdm::DeviceId& uid) override
    {
        calls << QStringLiteral("remove %1 %2").arg(fixtureId).arg(Rdm::uidToString(uid));
    }
    QStringList calls;
};

std::uint64_t uid(std::uint16_t manufacturer, std::uint32_t device, std::uint16_t sub = 0)
{
    Rdm::DeviceId id;
    id.manufacturer = manufacturer;
    id.device = device;
    id.subDevice = sub;
    return id.toFixtureUid();
}

class FixtureRdmUidsModelTest : public ItemModelTest::ItemModelEngineTest
{
protected:
    void SetUp() override
    {
        ItemModelEngineTest::SetUp();
        activateWatched();
        edit([] {
            addFixture(5, 1, QStringLiteral("Wash"));
            Archive::ObjectPtr<Fixture>::edit(5)->addRdmUid(uid(0x12, 0xAB));
            Archive::ObjectPtr<Fixture>::edit(5)->addRdmUid(uid(0x12, 0xAC, 3));
        });
        model.setFixture(5);
    }

    RecordingUidEditor editor;
    FixtureRdmUidsModel model{editor};
};

TEST_F(FixtureRdmUidsModelTest, TextsResetsAndEdits)
{
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("0012:000000ab"));
    EXPECT_EQ(model.index(1, 0).data().toString(), QStringLiteral("0012:000000ac:3"));
    EXPECT_FALSE(model.index(0, 0).data(Qt::EditRole).isValid());

    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    edit([] { Archive::ObjectPtr<Fixture>::edit(5)->setUserName(QStringLiteral("Other")); });
    model.reload();
    EXPECT_EQ(resets.count(), 0);

    model.removeUid(2);
    model.removeUid(-1);
    model.removeUid(1);
    Rdm::DeviceId added;
    added.manufacturer = 1;
    added.device = 2;
    model.addUid(added);
    EXPECT_EQ(editor.calls, (QStringList{"remove 5 0012:000000ac:3", "add 5 0001:00000002"}));
    EXPECT_EQ(model.rowCount(), 2) << "the list changes only through reload";

    edit([] { removeFixture(5); });
    model.reload();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.rowCount(), 0);
    model.reload();
    EXPECT_EQ(resets.count(), 1);
}

TEST_F(FixtureRdmUidsModelTest, TenThousandUids)
{
    edit([] {
        auto fixture = Archive::ObjectPtr<Fixture>::edit(5);
        for (std::uint32_t device = 0; device < 10000; ++device)
            fixture->addRdmUid(uid(0x7F, 0x1000 + device));
    });
    model.reload();
    EXPECT_EQ(model.rowCount(), 10002);
    EXPECT_EQ(model.index(10000, 0).data().toString(), QStringLiteral("007f:0000370f"));
}

TEST(NodeUserDatabaseModelTest, ReloadsOnEveryWatcherChange)
{
    NodeWatcher watcher;
    int reads = 0;
    NodeWatcher::Source source;
    source.users = [&reads](const NodeKey&) {
        ++reads;
        return std::vector<NodeWatcher::User>{
            {QStringLiteral("admin"), SecurityGroup::Admin | SecurityGroup::Status},
            {QStringLiteral("guest"), SecurityGroups(SecurityGroup::Status)}};
    };
    watcher.setSource(source);
    NodeUserDatabaseModel model(watcher);
    EXPECT_EQ(model.rowCount(), 0) << "no controller watched";

    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    watcher.setNodeKey(NodeKey(7, QStringLiteral("C1")));
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("admin"));
    EXPECT_EQ(model.index(0, 0).data(257).value<SecurityGroups>(),
              SecurityGroup::Admin | SecurityGroup::Status);
    EXPECT_FALSE(model.index(0, 0).data(258).isValid());
    const int before = resets.count();
    watcher.onNodeEvent(NodeKey(7, QStringLiteral("C1")));
    EXPECT_EQ(resets.count(), before + 1) << "the same users reload all the same";
}

} // namespace
