// The application's sorted template list: which kinds of template it shows (effect presets,
// Static scenes, media clips), and for scenes the space rules: only scenes on the edited
// scene's branch of the space tree, and none when the scene's targets lie in different
// spaces. Effect and media templates sort together by name, followed by the scenes grouped by
// space order and space.
#pragma once

#include "programming/presets/common_value.h"
#include "programming/presets/library_sort_filter_model.h"

class TovikPresetLibrary;

class TovikPresetLibrarySortFilterModel : public PresetTemplates::LibrarySortFilterModel
{
    Q_OBJECT
public:
    enum Kind { EffectKind = 1, SceneKind = 2, MediaKind = 4 };

    explicit TovikPresetLibrarySortFilterModel(const TovikPresetLibrary& library,
                                               QObject* parent = nullptr);
    ~TovikPresetLibrarySortFilterModel() override;

    int visibleKinds() const { return m_visibleKinds; }
    int spaceFilter() const { return m_spaceFilter; }
    const CommonValue<int>& targetSpace() const { return m_targetSpace; }
    // Bits of Kind.
    void setVisibleKinds(int kinds);
    // The edited scene's space; -1 offers no scene.
    void setSpaceFilter(int spaceId);
    // The space the edited scene's targets share: unset without targets, mixed when they differ.
    void setTargetSpace(const CommonValue<int>& space);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    bool acceptsScene(const QModelIndex& index) const;

    const TovikPresetLibrary& m_library;
    int m_visibleKinds = EffectKind;
    int m_spaceFilter = -1;
    CommonValue<int> m_targetSpace;
};
