// Draws a tile of the fixture library panel as a compact card with the model's name, elided in
// the middle when it is too long; the tile of the model the fixture painter places is drawn
// selected, and only a tile reached with the keyboard shows focus.
#pragma once

#include "widgets/abstract_tovik_item_delegate.h"

#include "model/fixture_model_key.h"

class FixturePainterAccess;

class FixtureLibraryDelegate : public AbstractTovikItemDelegate
{
public:
    // The painter may be null (nothing is drawn selected then).
    FixtureLibraryDelegate(FixturePainterAccess* painter, QObject* parent = nullptr);

    // The role that holds a row's fixture model key.
    static constexpr int modelKeyRole = Qt::UserRole + 2;
    // The row's key, held as a key or as its 32-bit value; invalid for anything else.
    static FixtureModelKey modelKey(const QModelIndex& index);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    void initItem(CardStyle& item, const QModelIndex& index) const override;

private:
    FixturePainterAccess* m_painter;
};
