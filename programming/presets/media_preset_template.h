// The preset template of one media clip of the project (element type 200): a timeline element
// made from it plays the clip on a pixel matrix. The registry makes one factory per clip; every
// instance carries the clip's uuid and id and reads the clip's length and thumbnail from the
// media metadata provider. The user edits the play direction and the two reflections.
#pragma once

#include "programming/presets/preset_template.h"

#include "archive/object_base.h"

#include <QStringList>

class MediaMetaDataProvider;

class MediaPresetTemplate final : public PresetTemplates::PresetTemplate<MediaPresetType>
{
public:
    // The length used when the provider knows nothing of the clip.
    static constexpr std::int32_t defaultDurationMs = 1000;

    MediaPresetTemplate(const PresetTemplates::Library& library, const QUuid& uuid,
                        unsigned int clipId, MediaMetaDataProvider& mediaMetaData);

    // No categories.
    static QStringList getTags() { return QStringList(); }

    const QUuid& getId() const override { return m_uuid; }
    const PresetTemplates::PropertyDescriptors& getProperties() const override;

    unsigned int clipId() const { return m_clipId; }

protected:
    void doWriteDefaults(MediaParams& record) override;
    QVariant doGetValue(const MediaParams& record, PresetTemplates::PropertyKey key) const override;
    void doSetValue(MediaParams& record, PresetTemplates::PropertyKey key,
                    const QVariant& value) override;
    void doRandomise(MediaParams& record) override;
    // The clip's thumbnail, whatever the record and size; null when there is none.
    QIcon doGetIcon(const MediaParams& record, const QSize& size) const override;

private:
    QUuid m_uuid;
    unsigned int m_clipId;
    MediaMetaDataProvider& m_mediaMetaData;
};
