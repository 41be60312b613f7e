// Device tiles of the network list: the detail line for controllers and remote devices (wheel
// numbers, serials, "Unassigned", "Offline", the count of matching devices, the touch app
// without a status), the device image, the space stripe, the hover frame and the fixed width.
#include "widgets/device_item_delegate.h"

#include "protocols/device_types.h"

#include "model/node_key.h"

#include <QDir>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleFactory>

#include <gtest/gtest.h>

namespace {

struct DeviceRow
{
    std::uint8_t type;
    QString keySerial;
    QVariant online;
    QVariant number;
    QString serialRole;
};

QStandardItem* deviceItem(const DeviceRow& row)
{
    auto* item = new QStandardItem(QStringLiteral("Device"));
    item->setData(QVariant::fromValue(NodeKey(row.type, row.keySerial)),
                  DeviceItemDelegate::NodeKeyRole);
    item->setData(row.online, DeviceItemDelegate::OnlineRole);
    item->setData(row.number, DeviceItemDelegate::DeviceNumberRole);
    item->setData(row.serialRole, DeviceItemDelegate::SerialNumberRole);
    item->setData(0, DeviceItemDelegate::HardwareVariantRole);
    return item;
}

QString deviceLongName(std::uint8_t type)
{
    return deviceTypeName(type, 0, false);
}

const QString separator(QChar(0x2028));

TEST(DeviceItemDelegateTest, TheDetailLineNamesTheDeviceAndItsStateOnTheNetwork)
{
    const std::pair<DeviceRow, QString> cases[] = {
        {{7, QString(), QVariant(), QVariant(), QString()},
         deviceLongName(7) + separator + QStringLiteral("(Unassigned)")},
        {{7, QStringLiteral("C-9"), 1, QVariant(), QString()},
         deviceLongName(7) + separator + QStringLiteral("(C-9)")},
        {{7, QStringLiteral("C-9"), 0, QVariant(), QString()},
         deviceLongName(7) + separator + QStringLiteral("(C-9, Offline)")},
        {{101, QString(), 2u, 3, QString()},
         deviceLongName(101) + QStringLiteral(" 3") + separator +
             QStringLiteral("(2 device(s) online)")},
        {{101, QString(), 1, 3, QStringLiteral("R-1")},
         deviceLongName(101) + QStringLiteral(" 3") + separator + QStringLiteral("(R-1)")},
        {{101, QString(), 0u, 3, QString()},
         deviceLongName(101) + QStringLiteral(" 3") + separator + QStringLiteral("(Offline)")},
        // Above the type's wheel range: addressed by serial.
        {{101, QString(), 0u, 20, QString()},
         deviceLongName(101) + separator + QStringLiteral("(Unassigned)")},
        {{114, QStringLiteral("G-1"), 0, 5, QString()},
         deviceLongName(114) + separator + QStringLiteral("(G-1, Offline)")},
        {{111, QStringLiteral("S-1"), 1, 4u, QString()},
         deviceLongName(111) + separator + QStringLiteral("(S-1)")},
        // The touch app shows no status.
        {{113, QStringLiteral("A-1"), 0, 4u, QString()}, deviceLongName(113)},
    };
    QStandardItemModel model;
    for (const auto& [row, expected] : cases) {
        model.appendRow(deviceItem(row));
        EXPECT_EQ(DeviceItemDelegate::detailText(model.index(model.rowCount() - 1, 0)), expected)
            << int(row.type) << " " << row.number.toInt();
    }
}

TEST(DeviceItemDelegateTest, TilesShowTheImageTheStripeAndTheHoverFrameAtAFixedWidth)
{
    const QStringList saved = QDir::searchPaths(QStringLiteral("vlrn"));
    QDir::setSearchPaths(QStringLiteral("vlrn"), {QStringLiteral(":/")});
    QStandardItemModel model;
    auto* touch = deviceItem({111, QStringLiteral("S-1"), 1, 4u, QString()});
    touch->setData(QColor(Qt::red), DeviceItemDelegate::SpaceColourRole);
    touch->setData(true, DeviceItemDelegate::UnderMouseRole);
    model.appendRow(touch);
    auto* plain = deviceItem({105, QString(), 0u, 1, QString()});
    plain->setText(QString(300, QLatin1Char('x')));
    model.appendRow(plain);
    // The view's own style, not whatever style an earlier test left on the application: without
    // the application style the hover frame takes the palette's highlight.
    const std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Fusion")));
    QListView view;
    view.setModel(&model);
    view.setStyle(style.get());
    DeviceItemDelegate delegate;
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.widget = &view;
    option.rect = QRect(0, 0, 200, 120);

    const CardStyle card = delegate.createItem(option, model.index(0, 0));
    EXPECT_FALSE(card.icon.isNull());
    EXPECT_TRUE(card.iconSize.isValid());
    EXPECT_TRUE(card.options & CardStyle::ShowLeftColourTag);
    EXPECT_EQ(card.leftTagBrush.color(), QColor(Qt::red));
    EXPECT_TRUE(card.outlineColour.isValid());

    const CardStyle other = delegate.createItem(option, model.index(1, 0));
    EXPECT_TRUE(other.icon.isNull()) << "no image for that type";
    EXPECT_FALSE(other.options & CardStyle::ShowLeftColourTag);
    EXPECT_FALSE(other.outlineColour.isValid());
    for (int row : {0, 1})
        EXPECT_EQ(delegate.sizeHint(option, model.index(row, 0)).width(), 200) << row;

    QImage image(200, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    delegate.paint(&painter, option, model.index(0, 0));
    painter.end();
    EXPECT_NE(image.pixel(100, 60), QColor(Qt::white).rgb());
    QDir::setSearchPaths(QStringLiteral("vlrn"), saved);
}

} // namespace
