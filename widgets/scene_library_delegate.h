// Draws a tile of the scene library as a compact card; the tile of the type the scene painter
// places is drawn selected, and only a tile reached with the keyboard shows focus.
#pragma once

#include "widgets/tovik_item_delegate.h"

class ScenePainterAccess;

class SceneLibraryDelegate : public TovikItemDelegate
{
public:
    // The painter may be null (nothing is drawn selected then).
    explicit SceneLibraryDelegate(ScenePainterAccess* painter, QObject* parent = nullptr);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    ScenePainterAccess* m_painter;
};
