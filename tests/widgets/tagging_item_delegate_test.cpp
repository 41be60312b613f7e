// The tagging grid's cells: widths by cell kind (header, text-sized capped at 250 px of text,
// ordinary), heights by card size or header mode, and the header's separating line (vertical
// in mode 0, horizontal in mode 1) in the card colour when checked, AlternateBase when not.
#include "widgets/tagging_item_delegate.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

constexpr int kindRole = Qt::UserRole + 5;

class GridDelegate : public TaggingItemDelegate
{
protected:
    int cellKind(const QModelIndex& index) const override { return index.data(kindRole).toInt(); }
    void initItem(CardStyle& item, const QModelIndex& index) const override
    {
        item.backgroundColour = Qt::red;
        item.checkState = index.data(Qt::CheckStateRole).toInt();
    }
};

QStandardItem* cell(const QString& text, int kind, Qt::CheckState state = Qt::Unchecked)
{
    auto* item = new QStandardItem(text);
    item->setData(kind, kindRole);
    item->setData(int(state), Qt::CheckStateRole);
    return item;
}

class TaggingDelegateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.appendRow(cell(QStringLiteral("Evening"), TaggingItemDelegate::HeaderCell));
        model.appendRow(cell(QStringLiteral("ab"), TaggingItemDelegate::TextSizedCell));
        model.appendRow(cell(QString(1000, QLatin1Char('w')), TaggingItemDelegate::TextSizedCell));
        model.appendRow(cell(QStringLiteral("Cell"), 0));
        model.appendRow(
            cell(QStringLiteral("Morning"), TaggingItemDelegate::HeaderCell, Qt::Checked));
        option.rect = QRect(0, 0, 200, 60);
        option.font = QApplication::font();
        option.palette = QApplication::palette();
        option.state = QStyle::State_Enabled;
    }

    QImage paintRow(int row)
    {
        QImage image(200, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        delegate.paint(&painter, option, model.index(row, 0));
        return image;
    }

    QStandardItemModel model;
    GridDelegate delegate;
    QStyleOptionViewItem option;
};

TEST_F(TaggingDelegateTest, WidthsFollowTheCellKind)
{
    const double shortText = QFontMetricsF(option.font).horizontalAdvance(QStringLiteral("ab"));
    EXPECT_EQ(delegate.sizeHint(option, model.index(0, 0)).width(), 200);
    EXPECT_EQ(delegate.sizeHint(option, model.index(1, 0)).width(), int(shortText) + 48);
    EXPECT_EQ(delegate.sizeHint(option, model.index(2, 0)).width(), 250 + 48);
    EXPECT_EQ(delegate.sizeHint(option, model.index(3, 0)).width(), 100);
}

TEST_F(TaggingDelegateTest, HeightsFollowTheCardSizeOrTheHeaderMode)
{
    EXPECT_EQ(delegate.sizeHint(option, model.index(3, 0)).height(), 44);
    EXPECT_EQ(delegate.sizeHint(option, model.index(0, 0)).height(), 44);
    delegate.itemTemplate.size = CardStyle::Large;
    EXPECT_EQ(delegate.sizeHint(option, model.index(3, 0)).height(), 150);
    delegate.itemTemplate.size = CardStyle::Vertical;
    EXPECT_EQ(delegate.sizeHint(option, model.index(3, 0)).height(), 70);
    delegate.headerMode = 1;
    const int titleHeight = int(QFontMetricsF(CardStyle().titleFont).height());
    EXPECT_EQ(delegate.sizeHint(option, model.index(0, 0)).height(), titleHeight + 14);
}

TEST_F(TaggingDelegateTest, TheHeaderLineRunsAlongTheRightOrTheBottom)
{
    const QRgb alternate = option.palette.color(QPalette::AlternateBase).rgb();
    // Mode 0: a vertical line 5 px inside the right edge.
    const QImage vertical = paintRow(0);
    EXPECT_EQ(vertical.pixel(195, 30), alternate);
    EXPECT_EQ(vertical.pixel(100, 55), QColor(Qt::white).rgb());
    EXPECT_EQ(paintRow(4).pixel(195, 30), QColor(Qt::red).rgb()) << "checked: the card colour";

    delegate.headerMode = 1;
    const QImage horizontal = paintRow(0);
    EXPECT_EQ(horizontal.pixel(100, 55), alternate);
    EXPECT_EQ(horizontal.pixel(195, 30), QColor(Qt::white).rgb());
}

TEST_F(TaggingDelegateTest, OrdinaryCellsAreDrawnAsCards)
{
    const QImage image = paintRow(3);
    EXPECT_NE(image.pixel(100, 30), QColor(Qt::white).rgb());
}

} // namespace
