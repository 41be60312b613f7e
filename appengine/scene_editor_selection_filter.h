// While the scene editor is open: only fixtures and fixture elements of the edited static or
// dynamic scene are selected exclusively; nothing is with a timeline scene or no scene.
#pragma once

#include "appengine/selection_filter.h"

class ModeStateHost;

class SceneEditorSelectionFilter : public SelectionFilter
{
public:
    explicit SceneEditorSelectionFilter(ModeStateHost& host);

    bool allowsExclusive(Archive::ArrayId kind, Archive::ObjectId id) const override;
    bool allowsExclusive(Archive::ArrayId kind, const bitvector& ids) const override;

private:
    // The editor's set for the kind, or null when the kind (or the edit) allows nothing.
    const bitvector* editableSet(Archive::ArrayId kind) const;

    ModeStateHost& m_host;
};
