#include "scheduling/views/view_header_cache.h"

#include "scheduling/views/null_header_builder.h"
#include "scheduling/views/view_header.h"

#include <stdexcept>

namespace Scheduling {

ViewHeaderCache::ViewHeaderCache()
{
    m_entries.push_back(makeNullEntry(1));
    m_entries.push_back(makeNullEntry(2));
}

ViewHeaderCache::~ViewHeaderCache() = default;

ViewHeaderCache::Entry ViewHeaderCache::makeNullEntry(int orientation)
{
    Entry entry;
    entry.builder = std::make_unique<NullHeaderBuilder>(orientation);
    entry.header = entry.builder->createHeader();
    return entry;
}

void ViewHeaderCache::setBuilder(std::unique_ptr<ViewHeaderBuilder>& builder)
{
    if (!builder)
        return;
    std::shared_ptr<ViewHeader> header = builder->createHeader();
    const int orientation = header->orientation();
    headerRemoved(orientation);
    Entry& entry = m_entries.at(static_cast<std::size_t>(orientation - 1));
    entry.header = std::move(header);
    std::swap(entry.builder, builder);
    headerAdded(orientation);
}

void ViewHeaderCache::resetBuilder(int orientation)
{
    headerRemoved(orientation);
    m_entries.at(static_cast<std::size_t>(orientation - 1)) = makeNullEntry(orientation);
    headerAdded(orientation);
}

ViewHeader* ViewHeaderCache::header(int orientation) const
{
    return m_entries.at(static_cast<std::size_t>(orientation - 1)).header.get();
}

ViewHeaderBuilder* ViewHeaderCache::builder(int orientation) const
{
    return m_entries.at(static_cast<std::size_t>(orientation - 1)).builder.get();
}

QSize ViewHeaderCache::headerExtents() const
{
    if (m_entries.size() < 2)
        throw std::out_of_range("ViewHeaderCache::headerExtents");
    const ViewHeader* horizontal = m_entries[0].header.get();
    const ViewHeader* vertical = m_entries[1].header.get();
    return QSize(vertical->isVisible() ? vertical->thickness() : 0,
                 horizontal->isVisible() ? horizontal->thickness() : 0);
}

void ViewHeaderCache::headerAdded(int) {}

void ViewHeaderCache::headerRemoved(int) {}

} // namespace Scheduling
