// The tile list of the fixture library panel. A click on a tile starts placing its model, a
// second click on the same tile stops it, and dragging a tile places one by drag; the list is
// repainted whenever the painter changes what it places, so the selected tile follows it.
#pragma once

#include "widgets/painter_library_view.h"

class FixturePainterAccess;
class TovikAppEngine;

class FixtureLibraryView : public PainterLibraryView
{
public:
    FixtureLibraryView(TovikAppEngine& engine, QWidget* parent);

    // The engine's painter; null while its slot is empty.
    FixturePainterAccess* painter() const { return m_painter; }

protected:
    void indexClicked(const QModelIndex& index) override;
    void startIndexDrag(const QModelIndex& index) override;

private:
    FixturePainterAccess* m_painter;
};
