// Draws a tile of the station library as a compact card; the tile of the model the station
// painter places is drawn selected, and no tile shows focus.
#pragma once

#include "widgets/tovik_item_delegate.h"

class StationPainterAccess;

class StationLibraryDelegate : public TovikItemDelegate
{
public:
    // The painter may be null (nothing is drawn selected then).
    explicit StationLibraryDelegate(StationPainterAccess* painter, QObject* parent = nullptr);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    StationPainterAccess* m_painter;
};
