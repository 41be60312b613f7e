// The rubber band while a Static or Dynamic scene is edited: the elements under the band of the
// fixtures that the scene editor lets the edit select.
#pragma once

#include "plan/rubber_band_selection_interface.h"

class SceneEditorAccess;

class StaticSceneFixtureSelectionInterface : public RubberBandSelectionInterface
{
public:
    explicit StaticSceneFixtureSelectionInterface(SceneEditorAccess* editor) : m_editor(editor) {}

    int kind() const override { return 3; }
    void collect(const QGraphicsItem* item, const QRectF& band, bitvector& ids) const override;
    void apply(TovikSelectionManager& selection, const bitvector& ids, int flags) const override;

private:
    SceneEditorAccess* m_editor;
};
