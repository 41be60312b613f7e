#include "programming/presets/library.h"

#include "programming/presets/preset_meta_types.h"

#include "model/programming/preset_parameter_value.h"

#include <algorithm>

namespace PresetTemplates {

Library::Entry::Entry(const QUuid& uuid, std::unique_ptr<FactoryInterface> factory)
    : uuid(uuid), factory(std::move(factory))
{
}

Library::Entry::Entry(Entry&&) noexcept = default;
Library::Entry& Library::Entry::operator=(Entry&&) noexcept = default;
Library::Entry::~Entry() = default;

Library::Library()
{
    registerPresetMetaTypes();
}

Library::~Library()
{
    while (!m_entries.empty())
        m_entries.pop_back();
}

const QIcon& Library::Entry::icon() const
{
    if (const Library* library = m_iconFrom) {
        m_iconFrom = nullptr;
        m_icon = library->drawIcon(*this);
    }
    return m_icon;
}

QIcon Library::drawIcon(const Entry& entry) const
{
    const auto instance = entry.create(*this);
    if (!instance)
        return QIcon();
    PresetParameterValue value;
    instance->initialiseValue(value);
    return instance->getIcon(value, m_iconSize);
}

void Library::addPresetTemplate(Entry&& entry, IconDrawing drawing)
{
    if (!entry.factory || findEntry(entry.uuid) != m_entries.end())
        return;
    const auto row = index_t(m_entries.size());
    emit aboutToAddPresetTemplate(row);
    m_entries.push_back(std::move(entry));
    Entry& added = m_entries.back();
    if (drawing == IconDrawing::OnFirstUse) {
        added.m_iconFrom = this;
    } else {
        added.m_iconFrom = nullptr;
        QIcon icon = drawIcon(added);
        m_entries[std::size_t(row)].m_icon = std::move(icon);
    }
    emit addedPresetTemplate(row);
}

void Library::removePresetTemplate(const QUuid& uuid)
{
    const auto found = findEntry(uuid);
    if (found == m_entries.end())
        return;
    const auto row = index_t(found - m_entries.begin());
    emit aboutToRemovePresetTemplate(row);
    m_entries.erase(m_entries.begin() + row);
    emit removedPresetTemplate(row);
}

void Library::assignPresetTemplateIds(const PresetTemplateState::TemplateIds& ids)
{
    for (Entry& entry : m_entries) {
        const auto found = ids.find(entry.uuid);
        if (found != ids.end())
            entry.id = found->second;
    }
    emit idsChanged();
}

void Library::clearPresetTemplateIds()
{
    for (Entry& entry : m_entries)
        entry.id = noPresetTemplateId;
}

int Library::rowOfTemplate(PresetTemplateId id) const
{
    if (id == noPresetTemplateId)
        return -1;
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [id](const Entry& entry) { return entry.id == id; });
    return found == m_entries.end() ? -1 : int(found - m_entries.begin());
}

PresetTemplateId Library::indexOfTemplate(const QUuid& uuid) const
{
    const auto found = findEntry(uuid);
    return found == m_entries.end() ? noPresetTemplateId : found->id;
}

std::unique_ptr<AbstractPresetTemplate> Library::createPresetTemplate(PresetTemplateId id) const
{
    const int row = rowOfTemplate(id);
    if (row < 0)
        return nullptr;
    return m_entries[std::size_t(row)].create(*this);
}

Library::Entries::const_iterator Library::findEntry(const QUuid& uuid) const
{
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [&uuid](const Entry& entry) { return entry.uuid == uuid; });
}

Library::Entries::iterator Library::findEntry(const QUuid& uuid)
{
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [&uuid](const Entry& entry) { return entry.uuid == uuid; });
}

QStringList Library::allTags() const
{
    QStringList tags;
    for (const Entry& entry : m_entries)
        tags += entry.tags();
    std::sort(tags.begin(), tags.end());
    tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
    return tags;
}

} // namespace PresetTemplates
