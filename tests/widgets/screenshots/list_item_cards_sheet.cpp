#include "list_item_cards_sheet.h"

#include "widgets/checked_item_delegate.h"
#include "widgets/colour_list_metatype.h"
#include "widgets/device_item_delegate.h"
#include "widgets/group_membership_item_delegate.h"
#include "widgets/space_child_item_delegate.h"
#include "widgets/tovik_item_delegate.h"

#include "model/node_key.h"

#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QStandardItemModel>

#include <vector>

namespace {

constexpr int depthRole = Qt::UserRole + 10;
constexpr int barsRole = Qt::UserRole + 11;
constexpr int stripeRole = Qt::UserRole + 12;

QListView* listOf(QWidget* owner, QStandardItemModel* model, QAbstractItemDelegate* delegate)
{
    auto* view = new QListView(owner);
    view->setModel(model);
    view->setItemDelegate(delegate);
    view->setMinimumSize(260, 240);
    return view;
}

QStandardItem* deviceRow(std::uint8_t type, const QString& name, const QString& serial,
                         const QVariant& online, const QVariant& number, const QColor& space)
{
    auto* item = new QStandardItem(name);
    item->setData(QVariant::fromValue(NodeKey(type, serial)), DeviceItemDelegate::NodeKeyRole);
    item->setData(online, DeviceItemDelegate::OnlineRole);
    item->setData(number, DeviceItemDelegate::DeviceNumberRole);
    item->setData(serial, DeviceItemDelegate::SerialNumberRole);
    item->setData(0, DeviceItemDelegate::HardwareVariantRole);
    if (space.isValid())
        item->setData(space, DeviceItemDelegate::SpaceColourRole);
    return item;
}

QStandardItemModel* deviceModel(QObject* owner)
{
    auto* model = new QStandardItemModel(owner);
    model->appendRow(deviceRow(7, QStringLiteral("Tessaro Control"), QStringLiteral("C-1041"), 1,
                               QVariant(), QColor()));
    model->appendRow(deviceRow(111, QStringLiteral("Lobby panel"), QStringLiteral("S-2210"), 1, 12u,
                               QColor(0x3d, 0x8b, 0xd9)));
    model->appendRow(deviceRow(114, QStringLiteral("DMX node 2"), QString(), 2u, 2, QColor()));
    model->appendRow(
        deviceRow(115, QStringLiteral("DALI 1"), QStringLiteral("D-77"), 0, 1, QColor()));
    return model;
}

QStandardItemModel* membershipModel(QObject* owner)
{
    auto* model = new QStandardItemModel(owner);
    const std::pair<const char*, Qt::CheckState> rows[] = {{"Front wash", Qt::Checked},
                                                           {"Back light", Qt::PartiallyChecked},
                                                           {"Stage left", Qt::Unchecked}};
    const QColor colours[] = {QColor(0xe8, 0xa3, 0x17), QColor(0x4c, 0xaf, 0x50),
                              QColor(0xd9, 0x3d, 0x5b)};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        auto* item = new QStandardItem(QString::fromLatin1(rows[i].first));
        item->setCheckable(true);
        item->setCheckState(rows[i].second);
        item->setData(colours[i], Qt::UserRole);
        model->appendRow(item);
    }
    return model;
}

QStandardItemModel* spaceModel(QObject* owner)
{
    auto* model = new QStandardItemModel(owner);
    const QColor building(0x3d, 0x8b, 0xd9);
    const QColor floor(0x4c, 0xaf, 0x50);
    const QColor room(0xe8, 0xa3, 0x17);
    const std::tuple<const char*, int, std::vector<QColor>, QColor> rows[] = {
        {"Building", 1, {}, building},
        {"Ground floor", 2, {building}, floor},
        {"Lobby", 3, {building, floor}, room},
        {"Bar", 3, {building, floor}, QColor(0xd9, 0x3d, 0x5b)}};
    for (const auto& [name, depth, bars, colour] : rows) {
        auto* item = new QStandardItem(QString::fromLatin1(name));
        item->setData(depth, depthRole);
        item->setData(QVariant::fromValue(bars), barsRole);
        item->setData(colour, stripeRole);
        model->appendRow(item);
    }
    return model;
}

QStandardItemModel* checkedModel(QObject* owner)
{
    auto* model = new QStandardItemModel(owner);
    for (const auto& [name, state] :
         {std::pair{"Fixtures", Qt::Checked}, std::pair{"Stations", Qt::PartiallyChecked},
          std::pair{"Scenes", Qt::Unchecked}}) {
        auto* item = new QStandardItem(QString::fromLatin1(name));
        item->setCheckable(true);
        item->setCheckState(state);
        model->appendRow(item);
    }
    return model;
}

} // namespace

QWidget* createListItemCardsSheet()
{
    auto* sheet = new QWidget;
    auto* grid = new QGridLayout(sheet);
    const auto add = [&](int column, const QString& caption, QListView* view) {
        grid->addWidget(new QLabel(caption, sheet), 0, column);
        grid->addWidget(view, 1, column);
    };

    auto* devices = listOf(sheet, deviceModel(sheet), new DeviceItemDelegate(sheet));
    devices->setViewMode(QListView::IconMode);
    devices->setMinimumSize(440, 560);
    add(0, QStringLiteral("Devices"), devices);

    add(1, QStringLiteral("Group membership"),
        listOf(sheet, membershipModel(sheet), new GroupMembershipItemDelegate(sheet)));

    auto* spaces = new SpaceChildItemDelegate(sheet);
    spaces->setDepthRole(depthRole);
    spaces->setColourBarsRole(barsRole);
    spaces->setStripeColourRole(stripeRole);
    add(2, QStringLiteral("Spaces"), listOf(sheet, spaceModel(sheet), spaces));

    add(3, QStringLiteral("Checked rows"),
        listOf(sheet, checkedModel(sheet), new CheckedItemDelegate(sheet)));

    auto* renamed = new QStandardItemModel(sheet);
    renamed->appendRow(new QStandardItem(QStringLiteral("Warm evening")));
    renamed->appendRow(new QStandardItem(QStringLiteral("Cleaning")));
    auto* renaming = listOf(sheet, renamed, new TovikItemDelegate(sheet));
    add(4, QStringLiteral("Renaming"), renaming);
    renaming->openPersistentEditor(renamed->index(0, 0));
    return sheet;
}
