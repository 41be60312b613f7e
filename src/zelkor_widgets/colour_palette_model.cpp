#include "zelkor_widgets/colour_palette_model.h"

#include "zelkor_widgets/colour_palette.h"

#include <algorithm>

ColourPaletteModel::ColourPaletteModel(QObject* parent) : QAbstractItemModel(parent) {}

void ColourPaletteModel::addPalette(ColourPalette* palette)
{
    if (!palette || std::find(m_palettes.begin(), m_palettes.end(), palette) != m_palettes.end())
        return;
    const int row = int(m_palettes.size());
    beginInsertRows(QModelIndex(), row, row);
    m_palettes.push_back(palette);
    endInsertRows();
}

void ColourPaletteModel::removePalette(ColourPalette* palette)
{
    const auto it = std::find(m_palettes.begin(), m_palettes.end(), palette);
    if (it == m_palettes.end())
        return;
    const int row = int(it - m_palettes.begin());
    beginRemoveRows(QModelIndex(), row, row);
    m_palettes.erase(m_palettes.begin() + row);
    endRemoveRows();
}

ColourPalette* ColourPaletteModel::paletteAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<ColourPalette*>(index.internalPointer());
}

QModelIndex ColourPaletteModel::index(int row, int column, const QModelIndex&) const
{
    if (row < 0 || column < 0 || row >= int(m_palettes.size()) || column >= 1)
        return QModelIndex();
    return createIndex(row, column, m_palettes[size_t(row)]);
}

QModelIndex ColourPaletteModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

int ColourPaletteModel::rowCount(const QModelIndex&) const
{
    return int(m_palettes.size());
}

int ColourPaletteModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant ColourPaletteModel::data(const QModelIndex&, int) const
{
    return QVariant();
}
