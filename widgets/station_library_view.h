// The tile list of the station library. A click on a tile arms the station painter with its
// model, a click on the armed tile ends the painter, and dragging a tile places one by drag; the
// list is repainted whenever the painter's model changes, so the selected tile follows it.
#pragma once

#include "widgets/painter_library_view.h"

class StationPainterAccess;
class TovikAppEngine;

class StationLibraryView : public PainterLibraryView
{
public:
    StationLibraryView(TovikAppEngine& engine, QWidget* parent);

    // The engine's painter; null while its slot is empty.
    StationPainterAccess* painter() const { return m_painter; }

protected:
    void indexClicked(const QModelIndex& index) override;
    void startIndexDrag(const QModelIndex& index) override;

private:
    StationPainterAccess* m_painter;
};
