// ColourPaletteModel: the list of registered colour palettes as a flat item model, one row per
// palette; the palettes are not owned.
#pragma once

#include <QAbstractItemModel>

#include <vector>

class ColourPalette;

class ColourPaletteModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit ColourPaletteModel(QObject* parent = nullptr);

    void addPalette(ColourPalette* palette);
    void removePalette(ColourPalette* palette);
    ColourPalette* paletteAt(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<ColourPalette*> m_palettes;
};
