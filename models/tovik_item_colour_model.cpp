#include "models/tovik_item_colour_model.h"

#include "widgets/theme_icons.h"

#include <QApplication>
#include <QColor>
#include <QStyle>

TovikItemColourModel::TovikItemColourModel(QObject* parent) : QStandardItemModel(parent)
{
    for (const QRgb rgb : {0xee1c25u, 0xf58225u, 0xfef102u, 0x70be44u, 0x03a45eu, 0x00acacu,
                           0x0465b2u, 0x21409au, 0x592f93u, 0xa3218eu}) {
        auto* item = new QStandardItem;
        item->setData(QColor(rgb), ColourRole);
        appendRow(item);
    }
}

void TovikItemColourModel::refreshIcons()
{
    const QStyle* style = QApplication::style();
    const int size = style ? style->pixelMetric(QStyle::PM_SmallIconSize) : 16;
    for (int row = 0; row < rowCount(); ++row) {
        QStandardItem* entry = item(row);
        const QVariant value = entry->data(ColourRole);
        const QColor colour = value.canConvert<QColor>() ? value.value<QColor>() : QColor();
        entry->setData(colourSwatchIcon(style, colour, size), Qt::DecorationRole);
    }
}
