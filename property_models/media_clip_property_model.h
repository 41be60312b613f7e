// The property model behind the media clip context panel: the common name of the selected
// clips (renamed in one undo step, never merged) and read-only facts of the media file of the
// highest selected clip whose record is known (format, resolution, duration, frame rate, bit
// rate), and the action that deletes the clips. Engine member 41 owns the one instance and
// drives it from the selection and the media clips array; a record that the metadata provider
// finishes later refreshes it. Main thread only.
#pragma once

#include "property_models/media_clip_selection_summary.h"

#include "zelkor_widgets/abstract_property_model.h"

#include "archive/object_base.h"

#include <memory>

class IdChangeSet;
class QAction;
class TovikAppEngine;

class MediaClipPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT
public:
    enum Property {
        Name = 0,
        Format = 1,
        Resolution = 2,
        Duration = 3,
        FrameRate = 4,
        BitRate = 5
    };
    enum Action { Delete = 0 };

    explicit MediaClipPropertyModel(TovikAppEngine& engine, QObject* parent = nullptr);
    ~MediaClipPropertyModel() override;

    QVariant value(int propertyId) const override;
    Flags flags(int propertyId) const override;
    bool setValue(int propertyId, const QVariant& value) override;
    QAction* action(int actionId) const override;
    std::vector<int> propertyIds() const override;
    void retranslate() override;

    void setIcons();

    // The engine's hooks.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    void onMediaClipsChanged();
    // Connects the metadata provider, which the engine creates after its members; the first
    // refresh does it.
    void followMetaData();
    // Waits only for the record of the highest selected clip, whose values show; the others
    // are asked without waiting and refresh the model when their records arrive.
    void refresh();

    const MediaClipSelectionSummary& summary() const { return m_summary; }

private:
    template <class Command> bool push(std::unique_ptr<Command> command);
    const bitvector& selection() const;
    MediaClipSelectionSummary summarise(const bitvector& clips) const;
    void onMetaDataChanged(Archive::ObjectId clipId);
    void deleteClips();

    TovikAppEngine& m_engine;
    MediaClipSelectionSummary m_summary;
    QAction* m_delete = nullptr;
    bool m_followsMetaData = false;
};
