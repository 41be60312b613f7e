// The application's preset template registry: the built-in effect templates, registered when it
// is made, and while a project is active one template per media clip and per Static scene of the
// project. The application engine owns it for the whole run and drives it over a project's life:
// `ensurePresetTemplateIds` (activation, inside the fix-up transaction), `addProjectTemplates`,
// the change handlers of the media-clip and scene arrays, and `removeProjectTemplates`
// (deactivation). Main thread only.
#pragma once

#include "programming/presets/concrete_factory.h"
#include "programming/presets/library.h"

#include <cstdint>

class MediaMetaDataProvider;

namespace Archive {
class ArrayChangeSignal;
}

class TovikPresetLibrary : public PresetTemplates::Library
{
    Q_OBJECT

public:
    explicit TovikPresetLibrary(MediaMetaDataProvider& mediaMetaData);
    ~TovikPresetLibrary() override;

    // "Colour Sequence".
    QUuid defaultPresetTemplateUuid() const override;
    // The entries present when the registry was made.
    std::uint64_t builtInTemplateCount() const { return m_builtInTemplateCount; }

    // The template of a committed media clip or Static scene; nothing when it is gone.
    void addMediaPresetTemplate(unsigned int clipId);
    void addScenePresetTemplate(unsigned int sceneId);

    // The scene of a static-scene template's id, -1 for any other id.
    int sceneOfTemplate(PresetTemplates::PresetTemplateId id) const;
    // The space holding that scene, -1 when the id names no static-scene template.
    int sceneSpaceOfTemplate(PresetTemplates::PresetTemplateId id) const;
    // The same for the entry of a row, without the search for the id.
    int sceneSpaceOfRow(int row) const;

    // Gives every entry whose uuid the project's id map lacks the next free id, in row order.
    // Runs inside the caller's edit transaction.
    void ensurePresetTemplateIds();
    // The templates of the committed clips and Static scenes in id order, then the project's ids.
    void addProjectTemplates();
    // One committed change batch of the media-clip array (7) or the scene array (48).
    void onMediaClipsChanged(const Archive::ArrayChangeSignal& change);
    void onScenesChanged(const Archive::ArrayChangeSignal& change);
    // Back to the built-in entries, every id 0xFFFF.
    void removeProjectTemplates();

private:
    template <class T> void addBuiltInTemplate(QString (&getName)(), const QUuid& uuid)
    {
        addPresetTemplate(
            Entry(uuid,
                  std::make_unique<PresetTemplates::ConcreteFactory<T, QString (&)()>>(getName)),
            IconDrawing::OnFirstUse);
    }
    void registerBuiltInTemplates();
    // Removes a project entry; the built-in entries stay whatever uuids a project holds.
    void removeProjectTemplate(const QUuid& uuid);
    int sceneOfRow(int row) const;
    void assignProjectIds();

    MediaMetaDataProvider& m_mediaMetaData;
    std::uint64_t m_builtInTemplateCount = 0;
};
