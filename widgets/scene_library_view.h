// The tile list of the scene library. A click on a tile arms the scene painter with its type, a
// second click on the armed tile disarms it, and dragging a tile places one by drag; the list is
// repainted whenever the painter's type changes, so the selected tile follows it.
#pragma once

#include "widgets/painter_library_view.h"

class ScenePainterAccess;
class TovikAppEngine;

class SceneLibraryView : public PainterLibraryView
{
public:
    SceneLibraryView(TovikAppEngine& engine, QWidget* parent);

    // The engine's painter; null while its slot is empty.
    ScenePainterAccess* painter() const { return m_painter; }

protected:
    void indexClicked(const QModelIndex& index) override;
    void startIndexDrag(const QModelIndex& index) override;

private:
    ScenePainterAccess* m_painter;
};
