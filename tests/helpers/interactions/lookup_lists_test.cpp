#include "helpers/interactions/lookup/drag_enabled_scene_model.h"
#include "helpers/interactions/lookup/draggable_card_list_view.h"
#include "helpers/interactions/lookup/object_id_mime_data.h"
#include "helpers/interactions/lookup/scene_lookup_item_delegate.h"
#include "helpers/interactions/lookup/scene_lookup_model.h"
#include "helpers/interactions/lookup/tag_lookup_item_delegate.h"
#include "helpers/interactions/lookup/tag_lookup_model.h"
#include "helpers/interactions/lookup/transform_lookup_list_view.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTest>

#include <memory>

namespace {

using Ids = std::vector<Archive::ObjectId>;
constexpr Archive::ObjectId none = Archive::ObjectId(-1);

// A scene table whose filled slots read "Foyer" for scene 7 and "Scene n" otherwise, so the
// cards are checked without a project.
class NamedLookupModel : public TransformLookupModel
{
public:
    NamedLookupModel() : TransformLookupModel(sceneIdsMimeType, nullptr) {}
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || objectIds()[index.row()] == none)
            return {};
        const Archive::ObjectId id = objectIds()[index.row()];
        return id == 7 ? QStringLiteral("Foyer") : QStringLiteral("Scene %1").arg(id);
    }
};

std::unique_ptr<QMimeData> sceneData(const QByteArray& payload,
                                     const QString& type = sceneIdsMimeType)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(type, payload);
    return data;
}

class LookupListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.setObjectIds(Ids(5, none));
        tester = std::make_unique<QAbstractItemModelTester>(
            &model, QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    bool dropOn(int slot, const QByteArray& payload, Qt::DropAction action = Qt::CopyAction)
    {
        return model.dropMimeData(sceneData(payload).get(), action, -1, -1, model.index(slot));
    }

    NamedLookupModel model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace

TEST(ObjectIdMimeData, PayloadIsBigEndianIdsWithoutHeader)
{
    // struct.pack('>I', 1) + struct.pack('>I', 0x01020304)
    EXPECT_EQ(encodeObjectIds({1, 0x01020304}), QByteArray("\x00\x00\x00\x01\x01\x02\x03\x04", 8));
    EXPECT_EQ(decodeObjectIds(QByteArray("\x00\x00\x00\x02\x00\x00", 6)), Ids{2});
    EXPECT_TRUE(decodeObjectIds(QByteArray()).empty());
}

TEST_F(LookupListsTest, DropsStartAtTheSlotAndEndAtTheLastSlotAtTheLatest)
{
    struct Case
    {
        int slot;
        Ids expected;
    };
    const Case cases[] = {{1, {none, 1, 2, 3, none}}, {4, {none, none, 1, 2, 3}}};
    for (const Case& c : cases) {
        model.setObjectIds(Ids(5, none));
        QSignalSpy changed(&model, &TransformLookupModel::objectIdsChanged);
        EXPECT_TRUE(dropOn(c.slot, encodeObjectIds({1, 2, 3})));
        EXPECT_EQ(model.objectIds(), c.expected) << "slot " << c.slot;
        EXPECT_EQ(changed.count(), 1);
    }
}

TEST_F(LookupListsTest, RefusedDropsChangeNothing)
{
    const QByteArray payload = encodeObjectIds({1, 2});
    QSignalSpy changed(&model, &TransformLookupModel::objectIdsChanged);
    EXPECT_FALSE(dropOn(1, payload, Qt::MoveAction));
    // Between items: a row under the root.
    EXPECT_FALSE(model.dropMimeData(sceneData(payload).get(), Qt::CopyAction, 1, 0, {}));
    // Beside every slot: no row and no parent.
    EXPECT_FALSE(model.dropMimeData(sceneData(payload).get(), Qt::CopyAction, -1, -1, {}));
    EXPECT_FALSE(model.dropMimeData(sceneData(payload, tagIdsMimeType).get(), Qt::CopyAction, -1,
                                    -1, model.index(1)));
    EXPECT_FALSE(model.dropMimeData(nullptr, Qt::CopyAction, -1, -1, model.index(1)));
    QStandardItemModel foreign(5, 1);
    EXPECT_FALSE(
        model.dropMimeData(sceneData(payload).get(), Qt::CopyAction, -1, -1, foreign.index(1, 0)));
    EXPECT_EQ(model.objectIds(), Ids(5, none));
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(LookupListsTest, ForeignPayloadsNeverWriteOutsideTheTable)
{
    EXPECT_TRUE(dropOn(2, QByteArray()));
    EXPECT_TRUE(dropOn(2, QByteArray("\x00\x00\x01", 3)));
    EXPECT_EQ(model.objectIds(), Ids(5, none));
    // Seven ids and a partial one on a five-slot table: the first five fill it.
    EXPECT_TRUE(dropOn(3, encodeObjectIds({1, 2, 3, 4, 5, 6, 7}) + QByteArray("\x00\x01", 2)));
    EXPECT_EQ(model.objectIds(), (Ids{1, 2, 3, 4, 5}));
}

TEST_F(LookupListsTest, SetObjectIdsIsSilentAndEditsWriteTheWholeTable)
{
    QSignalSpy changed(&model, &TransformLookupModel::objectIdsChanged);
    model.setObjectIds({4, 5, 6});
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_TRUE(model.setData(model.index(2), -1));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<Ids>(), (Ids{4, 5, none}));
    EXPECT_FALSE(model.setData(model.index(1), QStringLiteral("x")));
    EXPECT_FALSE(model.setData(model.index(1), 3, Qt::DisplayRole));
    EXPECT_EQ(model.flags(model.index(0)), Qt::ItemIsEnabled | Qt::ItemIsDropEnabled);
    EXPECT_FALSE(model.data(model.index(2), Qt::DisplayRole).isValid());
}

TEST(LookupModels, KindSignalsRelayTheWholeTableAndOtherKindsAreRefused)
{
    SceneLookupModel scenes;
    TagLookupModel tags;
    scenes.setObjectIds(Ids(3, none));
    tags.setObjectIds(Ids(3, none));
    QSignalSpy sceneChanged(&scenes, &SceneLookupModel::sceneIdsChanged);
    QSignalSpy tagChanged(&tags, &TagLookupModel::tagIdsChanged);
    EXPECT_TRUE(scenes.setData(scenes.index(1), 5));
    ASSERT_EQ(sceneChanged.count(), 1);
    EXPECT_EQ(sceneChanged.at(0).at(0).value<Ids>(), (Ids{none, 5, none}));
    EXPECT_FALSE(tags.dropMimeData(sceneData(encodeObjectIds({4})).get(), Qt::CopyAction, -1, -1,
                                   tags.index(0)));
    EXPECT_TRUE(tags.dropMimeData(sceneData(encodeObjectIds({4}), tagIdsMimeType).get(),
                                  Qt::CopyAction, -1, -1, tags.index(0)));
    EXPECT_EQ(tagChanged.count(), 1);
    EXPECT_EQ(tags.objectIds(), (Ids{4, none, none}));
    EXPECT_FALSE(scenes.data(scenes.index(0), Qt::DisplayRole).isValid());
}

TEST(DragEnabledSceneModel, DragsTheIdsOfTheIndexesInOrder)
{
    QStandardItemModel scenes;
    for (int id : {9, 4, 6}) {
        auto* item = new QStandardItem(QStringLiteral("Scene %1").arg(id));
        item->setData(id, Qt::UserRole + 1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        scenes.appendRow(item);
    }
    DragEnabledSceneModel drag(&scenes, nullptr);
    EXPECT_TRUE(drag.flags(drag.index(0, 0)) & Qt::ItemIsDragEnabled);
    EXPECT_EQ(drag.mimeTypes(), QStringList{sceneIdsMimeType});
    EXPECT_EQ(drag.mimeData({}), nullptr);
    std::unique_ptr<QMimeData> data(drag.mimeData({drag.index(2, 0), drag.index(0, 0)}));
    ASSERT_TRUE(data);
    EXPECT_EQ(decodeObjectIds(data->data(sceneIdsMimeType)), (Ids{6, 9}));
}

TEST(DraggableCardListView, SelectionWithoutDragEnabledRowsStartsNoDrag)
{
    QStandardItemModel scenes;
    auto* item = new QStandardItem(QStringLiteral("Foyer"));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    scenes.appendRow(item);
    struct View : DraggableCardListView
    {
        using DraggableCardListView::DraggableCardListView;
        using DraggableCardListView::startDrag;
    } view(nullptr);
    view.setModel(&scenes);
    view.selectAll();
    // A started drag would block in QDrag::exec; returning shows that none began.
    view.startDrag(Qt::CopyAction | Qt::MoveAction);
    EXPECT_TRUE(view.findChildren<QDrag*>().isEmpty());
}

TEST(LookupItemDelegate, CardsShowTheSlotNumberAndEmptySlotsAreMuted)
{
    NamedLookupModel model;
    model.setObjectIds({7, none, 3});
    SceneLookupItemDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 40);
    option.state = QStyle::State_Enabled | QStyle::State_MouseOver;

    CardStyle foyer = delegate.createItem(option, model.index(0));
    EXPECT_EQ(foyer.title, QStringLiteral("0: Foyer"));
    EXPECT_EQ(foyer.actions.size(), 1u);
    option.state = QStyle::State_Enabled;
    EXPECT_TRUE(delegate.createItem(option, model.index(2)).actions.empty());

    option.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    CardStyle empty = delegate.createItem(option, model.index(1));
    EXPECT_EQ(empty.title, QStringLiteral("1: Empty"));
    EXPECT_FALSE(empty.state & QStyle::State_Enabled);
    EXPECT_TRUE(empty.actions.empty());
    EXPECT_EQ(empty.backgroundColour, empty.outlineColour);
}

TEST(LookupItemDelegate, PressOnTheClearActionEmptiesTheSlot)
{
    NamedLookupModel model;
    model.setObjectIds({7, 8, 9});
    SceneLookupItemDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 240, 40);
    option.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    const CardStyle card = delegate.createItem(option, model.index(2));
    ASSERT_EQ(card.actions.size(), 1u);
    QPointF actionCentre;
    for (int x = 0; x < 240 && actionCentre.isNull(); ++x)
        if (card.actionAt(QPointF(x, 20)).first == 0)
            actionCentre = card.actionAt(QPointF(x, 20)).second.center();
    ASSERT_FALSE(actionCentre.isNull());

    QSignalSpy changed(&model, &TransformLookupModel::objectIdsChanged);
    option.state = QStyle::State_Enabled;
    QMouseEvent press(QEvent::MouseButtonPress, actionCentre, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    EXPECT_TRUE(delegate.editorEvent(&press, &model, option, model.index(2)));
    EXPECT_EQ(model.objectIds(), (Ids{7, 8, none}));
    EXPECT_EQ(changed.count(), 1);
}

TEST(LookupItemDelegate, ClearDescriptions)
{
    SceneLookupItemDelegate scene;
    TagLookupItemDelegate tag;
    EXPECT_EQ(scene.clearActionDescription(),
              QStringLiteral("Remove %1 scene assignment from mapping")
                  .arg(QCoreApplication::applicationName()));
    EXPECT_EQ(tag.clearActionDescription(), QStringLiteral("Remove tag assignment from mapping"));
}

TEST(LookupListView, ClickOnTheClearIconEmptiesTheSlot)
{
    NamedLookupModel model;
    model.setObjectIds({7, 8, 9});
    TransformLookupListView view(new SceneLookupItemDelegate, nullptr);
    view.setModel(&model);
    view.resize(260, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QRect slotRect = view.visualRect(model.index(1));
    QStyleOptionViewItem option;
    option.initFrom(view.viewport());
    option.rect = slotRect;
    option.state |= QStyle::State_MouseOver;
    const CardStyle card = view.lookupDelegate()->createItem(option, model.index(1));
    QPoint target;
    for (int x = slotRect.left(); x <= slotRect.right() && target.isNull(); ++x) {
        const auto hit = card.actionAt(QPointF(x, slotRect.center().y()));
        if (hit.first == 0)
            target = hit.second.center().toPoint();
    }
    ASSERT_FALSE(target.isNull());
    QSignalSpy changed(&model, &SceneLookupModel::objectIdsChanged);
    QTest::mouseMove(view.viewport(), target);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, target);
    EXPECT_EQ(model.objectIds(), (Ids{7, none, 9}));
    EXPECT_EQ(changed.count(), 1);
}
