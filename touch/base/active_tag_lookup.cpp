#include "touch/base/active_tag_lookup.h"

#include "touch/base/abstract_comms_interface.h"
#include "touch/base/parent_tag_set_lookup.h"

namespace Touch {

ActiveTagLookup::ActiveTagLookup(std::shared_ptr<ParentTagSetLookup> parents, QObject* parent)
    : QObject(parent), m_parents(std::move(parents))
{
    registerTouchMetaTypes();
}

ActiveTagLookup::~ActiveTagLookup() = default;

void ActiveTagLookup::setCommsInterface(std::shared_ptr<AbstractCommsInterface> comms)
{
    if (m_comms)
        disconnect(m_comms.get(), nullptr, this, nullptr);
    m_comms = std::move(comms);
    if (m_comms)
        connect(m_comms.get(), &AbstractCommsInterface::tagActivated, this,
                &ActiveTagLookup::onControllerTag);
}

void ActiveTagLookup::addTagSet(TagSetId tagSet)
{
    if (tagSet == noId || hasTagSet(tagSet))
        return;
    auto entry = std::make_unique<RemoteValue<unsigned int>>(noId);
    RemoteValue<unsigned int>* value = entry.get();
    connect(value, &ValueChangeEmitter::aboutToChangeValue, this,
            [this, value, tagSet] { emit deactivatingTagForTagSet(value->value(), tagSet); });
    connect(value, &ValueChangeEmitter::valueChanged, this,
            [this, tagSet] { afterChange(tagSet); });
    m_activeTags.emplace(tagSet, std::move(entry));
}

bool ActiveTagLookup::hasTagSet(TagSetId tagSet) const
{
    return m_activeTags.count(tagSet) != 0;
}

TagId ActiveTagLookup::activeTag(TagSetId tagSet) const
{
    const auto found = m_activeTags.find(tagSet);
    return found == m_activeTags.end() ? noId : found->second->value();
}

bool ActiveTagLookup::activateTag(TagId tag)
{
    if (tag == noId || !m_parents)
        return false;
    const auto found = m_activeTags.find(m_parents->parentOf(tag));
    if (found == m_activeTags.end() || found->second->value() == tag)
        return false;
    found->second->setValue(tag);
    return true;
}

void ActiveTagLookup::invalidate()
{
    for (auto& entry : m_activeTags)
        entry.second->setRemoteValue(noId);
}

void ActiveTagLookup::clear()
{
    if (m_activeTags.empty())
        return;
    m_activeTags.clear();
    emit cleared();
}

void ActiveTagLookup::onControllerTag(TagId tag)
{
    if (!m_parents)
        return;
    const auto found = m_activeTags.find(m_parents->parentOf(tag));
    if (found != m_activeTags.end())
        found->second->setRemoteValue(tag);
}

void ActiveTagLookup::afterChange(TagSetId tagSet)
{
    const RemoteValue<unsigned int>& entry = *m_activeTags.at(tagSet);
    const TagId shown = entry.value();
    if (m_comms && shown != entry.remoteValue())
        m_comms->activateTag(shown);
    emit activeTagForTagSetChanged(shown, tagSet);
}

} // namespace Touch
