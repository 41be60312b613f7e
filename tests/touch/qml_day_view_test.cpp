#include "touch/models/grid_line_geometry.h"
#include "touch/models/schedule_view_item.h"
#include "touch/qml_grid_line_canvas.h"
#include "touch/qml_schedule_item_list.h"
#include "touch/qml_schedule_view_item_data.h"

#include "scheduling/event/event_instance.h"
#include "scheduling/views/view_item_cache.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace V1 = Touch::V1;

namespace {

using ItemPointers = std::vector<const Touch::ScheduleViewItem*>;

// Two laid-out occurrences of one day with their display records.
struct DayItems
{
    DayItems() { first.stackIndex = 1; }

    QVariant list() const
    {
        ItemPointers pointers{&items[0], &items[1]};
        return QVariant(V1::QmlScheduleViewItemData::itemPointersMetaType(), &pointers);
    }

    Scheduling::EventInstance morning{QDateTime(QDate(2026, 3, 2), QTime(9, 5), Qt::UTC), 1800, 7,
                                      QDate(2026, 3, 2)};
    Scheduling::EventInstance noon{QDateTime(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC), 3600, 9,
                                   QDate(2026, 3, 2)};
    Scheduling::Views::Item first{QPoint(0, 36), 6, &morning};
    Scheduling::Views::Item second{QPoint(0, 60), 12, &noon};
    std::vector<Touch::ScheduleViewItem> items{
        Touch::ScheduleViewItem(&first, {QStringLiteral("Opening"), Qt::red, true}),
        Touch::ScheduleViewItem(&second, {QStringLiteral("Lunch"), Qt::blue, false})};
};

TEST(TouchQmlScheduleItemList, ListsTheItemsWithTheirRoles)
{
    DayItems day;
    V1::QmlScheduleItemList list;
    QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
    list.setItems(day.list());
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(list.rowCount(), 2);
    const QVariant back = list.items();
    ASSERT_EQ(back.userType(), V1::QmlScheduleViewItemData::itemPointersMetaType());
    EXPECT_EQ(static_cast<const ItemPointers*>(back.constData())->size(), 2u);

    const QModelIndex row0 = list.index(0);
    const QHash<int, QByteArray> names = list.roleNames();
    EXPECT_EQ(names.value(256), "name");
    EXPECT_EQ(names.value(264), "instanceStartDate");
    EXPECT_EQ(list.data(row0, 256).toString(), "Opening");
    EXPECT_EQ(list.data(row0, 257).toString(), "9:05 - 9:35");
    EXPECT_EQ(list.data(row0, 258).value<QColor>(), QColor(Qt::red));
    EXPECT_TRUE(list.data(row0, 259).toBool());
    EXPECT_EQ(list.data(row0, 260).toUInt(), 7u);
    EXPECT_EQ(list.data(row0, 261).toInt(), 36);
    EXPECT_EQ(list.data(row0, 262).toInt(), 42);
    EXPECT_EQ(list.data(row0, 263).toInt(), 1);
    // The start date stays a plain date, not the QML date form.
    const QVariant start = list.data(row0, 264);
    EXPECT_EQ(start.userType(), QMetaType::QDate);
    EXPECT_EQ(start.toDate(), QDate(2026, 3, 2));
    for (int role : {int(Qt::DisplayRole), 255, 265})
        EXPECT_FALSE(list.data(row0, role).isValid()) << role;
    EXPECT_FALSE(list.data(list.index(2), 256).isValid());
}

TEST(TouchQmlScheduleItemList, ForeignValuesGiveAnEmptyList)
{
    DayItems day;
    for (const QVariant& value : {QVariant(), QVariant(42), QVariant(QStringLiteral("items")),
                                  QVariant(QVariantList{1, 2})}) {
        V1::QmlScheduleItemList list;
        list.setItems(day.list());
        QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
        list.setItems(value);
        EXPECT_EQ(resets.count(), 1) << value.typeName();
        EXPECT_EQ(list.rowCount(), 0) << value.typeName();
    }
}

TEST(TouchQmlScheduleItemList, ANewTimeFormatChangesOnlyTheTimeRanges)
{
    DayItems day;
    V1::QmlScheduleItemList list;
    list.setItems(day.list());
    QSignalSpy changes(&list, &QAbstractItemModel::dataChanged);
    list.setTimeFormat(QString());
    EXPECT_EQ(changes.count(), 0);

    list.setTimeFormat(QStringLiteral("hh:mm"));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex().row(), 0);
    EXPECT_EQ(changes[0][1].toModelIndex().row(), 1);
    EXPECT_EQ(changes[0][2].value<QVector<int>>(), QVector<int>{257});
    EXPECT_EQ(list.data(list.index(1), 257).toString(), "12:00 - 13:00");

    list.setTimeFormat(QStringLiteral("hh:mm"));
    EXPECT_EQ(changes.count(), 1);
}

double widestLabel(const GridLineGeometry& geometry)
{
    const QFontMetricsF metrics(QGuiApplication::font());
    double widest = 0;
    for (const QString& label : geometry.hourLabels())
        widest = std::max(widest, metrics.horizontalAdvance(label));
    return widest;
}

TEST(TouchQmlGridLineCanvas, TheLabelColumnWidensButNeverNarrows)
{
    V1::QmlGridLineCanvas canvas;
    EXPECT_EQ(canvas.timeFormat(), QString());
    EXPECT_EQ(canvas.geometry().hourLabels().value(9), "09:00");
    EXPECT_EQ(canvas.columnWidth(), 0.0);

    QSignalSpy widths(&canvas, &V1::QmlGridLineCanvas::columnWidthChanged);
    canvas.setTimeFormat(QStringLiteral("hh:mm:ss AP"));
    ASSERT_EQ(widths.count(), 1);
    const double wide = widestLabel(canvas.geometry()) + 12;
    EXPECT_DOUBLE_EQ(canvas.columnWidth(), wide);
    EXPECT_DOUBLE_EQ(widths[0][0].toDouble(), wide);
    EXPECT_EQ(canvas.geometry().hourLabels().value(13), "01:00:00 PM");

    canvas.setTimeFormat(QStringLiteral("h"));
    EXPECT_EQ(widths.count(), 1);
    EXPECT_DOUBLE_EQ(canvas.columnWidth(), wide);
    EXPECT_EQ(canvas.timeFormat(), "h");
}

TEST(TouchQmlGridLineCanvas, SettersEmitOnlyOnChange)
{
    V1::QmlGridLineCanvas canvas;
    QSignalSpy lines(&canvas, &V1::QmlGridLineCanvas::lineColourChanged);
    QSignalSpy labels(&canvas, &V1::QmlGridLineCanvas::timeLabelColourChanged);
    QSignalSpy rows(&canvas, &V1::QmlGridLineCanvas::rowHeightChanged);
    canvas.setLineColour(Qt::gray);
    canvas.setLineColour(Qt::gray);
    canvas.setTimeLabelColour(Qt::white);
    canvas.setRowHeight(20);
    canvas.setRowHeight(20);
    canvas.setRowHeight(qQNaN());
    canvas.setRowHeight(qQNaN());
    EXPECT_EQ(lines.count(), 1);
    EXPECT_EQ(labels.count(), 1);
    EXPECT_EQ(rows.count(), 3);
}

// Counts its paints.
class CountingCanvas : public V1::QmlGridLineCanvas
{
public:
    void paint(QPainter* painter) override
    {
        ++paints;
        V1::QmlGridLineCanvas::paint(painter);
    }
    int paints = 0;
};

TEST(TouchQmlGridLineCanvas, ColoursWaitForTheNextRepaint)
{
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    QQuickWindow window;
    window.resize(200, 480);
    CountingCanvas canvas;
    canvas.setParentItem(window.contentItem());
    canvas.setSize(QSizeF(200, 480));
    canvas.setImplicitWidth(200);
    canvas.setImplicitHeight(480);
    canvas.setRowHeight(20);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    canvas.initialiseGridLineCanvas();
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas.paints > 0; }));
    EXPECT_EQ(canvas.geometry().hourLines().size(), 25);
    EXPECT_DOUBLE_EQ(canvas.geometry().hourLines()[3].y1(), 60.0);

    QTest::qWait(200); // frames already asked for
    const int before = canvas.paints;
    canvas.setLineColour(Qt::red);
    QTest::qWait(100);
    EXPECT_EQ(canvas.paints, before);
    canvas.initialiseGridLineCanvas();
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas.paints > before; }));
}

} // namespace
