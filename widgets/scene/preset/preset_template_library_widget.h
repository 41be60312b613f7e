// The template chooser of the preset template editor: a combo box over the preset registry's
// effect presets, media clips and, where allowed, the project's Static scenes. It opens a popup
// of its own instead of the drop-down list, with one page per kind of entry and a page of
// effect-style tags that narrow the presets page. Choosing an entry emits its template id.
#pragma once

#include "programming/presets/common_value.h"
#include "programming/presets/library.h"

#include <QComboBox>

class SpaceMetaData;
class TovikPresetLibrary;
class TovikPresetLibraryModel;
class TovikPresetLibrarySortFilterModel;

class PresetTemplateLibraryWidget : public QComboBox
{
    Q_OBJECT
public:
    class Popup;

    PresetTemplateLibraryWidget(const TovikPresetLibrary& library, const SpaceMetaData& spaces,
                                QWidget* parent = nullptr);
    ~PresetTemplateLibraryWidget() override;

    // Scenes are offered beside presets and media; until the first call only presets are.
    void setScenesAllowed(bool allowed);
    // The edited scene's space; -1 offers no scene.
    void setSpaceId(int spaceId);
    // The space the targets of the edited elements share (unset, mixed or one space).
    void setSceneRestriction(const CommonValue<int>& restriction);
    // The template's row, else the library's default template's, else none; emits
    // presetActivated when the row changes.
    void selectPresetTemplate(PresetTemplates::PresetTemplateId id);
    // The template's row, or none; the caller blocks the signals.
    void showCurrentPresetTemplate(PresetTemplates::PresetTemplateId id);

    TovikPresetLibrarySortFilterModel* libraryModel() const { return m_sortModel; }
    Popup* popup() const { return m_popup; }

    void showPopup() override;
    void hidePopup() override;

signals:
    // The id as its plain type, so queued connections and spies need no registration.
    void presetActivated(unsigned short id);

private:
    int rowOf(PresetTemplates::PresetTemplateId id) const;
    PresetTemplates::PresetTemplateId currentTemplateId() const;
    void onCurrentIndexChanged(int row);
    void onItemSelected(const QModelIndex& index);
    template <class Change> void changeFilter(Change&& change);

    const TovikPresetLibrary& m_library;
    TovikPresetLibraryModel* m_itemModel;
    TovikPresetLibrarySortFilterModel* m_sortModel;
    Popup* m_popup;
};
