// The active tag of every known tag set, kept in step with the controller: a local request is
// shown at once and sent through the comms channel; the controller's reports (tagActivated)
// win one second after the last local request. The touch project manager fills it on every
// load; the tag models and the active skin listen to its signals.
#pragma once

#include "touch/base/remote_value.h"
#include "touch/base/touch_ids.h"

#include <QObject>

#include <map>
#include <memory>

namespace Touch {

class AbstractCommsInterface;
class ParentTagSetLookup;

class ActiveTagLookup : public QObject
{
    Q_OBJECT

public:
    explicit ActiveTagLookup(std::shared_ptr<ParentTagSetLookup> parents,
                             QObject* parent = nullptr);
    ~ActiveTagLookup() override;

    void setCommsInterface(std::shared_ptr<AbstractCommsInterface> comms);
    // Nothing for -1 or a known set; a new set starts with no active tag.
    void addTagSet(TagSetId tagSet);
    bool hasTagSet(TagSetId tagSet) const;
    // -1 for an unknown set.
    TagId activeTag(TagSetId tagSet) const;
    // The local request; false when the tag is -1, its set unknown or the tag already shown.
    bool activateTag(TagId tag);
    // Every set's controller state is unknown again; sets in their hold-off keep their tag.
    void invalidate();
    // Emits cleared() when there were sets.
    void clear();

signals:
    void activeTagForTagSetChanged(Touch::TagId activeTag, Touch::TagSetId tagSetId);
    void deactivatingTagForTagSet(Touch::TagId deactivatingTag, Touch::TagSetId tagSetId);
    void cleared();

private:
    void onControllerTag(TagId tag);
    void afterChange(TagSetId tagSet);

    std::shared_ptr<AbstractCommsInterface> m_comms;
    std::shared_ptr<ParentTagSetLookup> m_parents;
    std::map<TagSetId, std::unique_ptr<RemoteValue<unsigned int>>> m_activeTags;
};

} // namespace Touch
