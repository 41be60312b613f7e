// Draws a tile of the station library as a compact card: the model's name, and beside it the
// kind of device it is (a touch screen of its size on the wall, or the touch app on a mobile
// device); its tool tip names the device type and says what kind of device it is. The tile of the
// model the station painter places is drawn selected, and only a tile reached with the keyboard
// shows focus.
#pragma once

#include "widgets/tovik_item_delegate.h"

#include <QUuid>

class StationPainterAccess;

class StationLibraryDelegate : public TovikItemDelegate
{
public:
    // The painter may be null (nothing is drawn selected then).
    explicit StationLibraryDelegate(StationPainterAccess* painter, QObject* parent = nullptr);

    // The short kind shown on the tile ("5\" wall", "Mobile"); empty for a model that is not in
    // the catalogue.
    static QString kindText(const QUuid& model);
    // The tile's tool tip: the device type's name over what kind of device it is.
    static QString toolTipText(const QUuid& model);

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    void initItem(CardStyle& item, const QModelIndex& index) const override;

private:
    StationPainterAccess* m_painter;
};
