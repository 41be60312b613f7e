#include "archive/edit_undo_data.h"

namespace Archive {

EditUndoData::EditUndoData(const EditUndoData& other)
    : m_versions(other.m_versions ? std::make_unique<ArrayVersions>(*other.m_versions) : nullptr)
{
}

EditUndoData& EditUndoData::operator=(const EditUndoData& other)
{
    if (this == &other)
        return *this;
    m_versions.reset();
    if (other.m_versions)
        m_versions = std::make_unique<ArrayVersions>(*other.m_versions);
    return *this;
}

EditUndoData& EditUndoData::operator=(EditUndoData&& other) noexcept
{
    if (this == &other)
        return *this;
    m_versions.reset();
    m_versions = std::move(other.m_versions);
    return *this;
}

EditUndoData::~EditUndoData() = default;

EditUndoData::ArrayVersions& EditUndoData::ensureVersions()
{
    if (!m_versions)
        m_versions = std::make_unique<ArrayVersions>();
    return *m_versions;
}

} // namespace Archive
