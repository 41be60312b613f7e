#include "archive/edit_undo_data.h"

namespace Archive {

EditUndoData::EditUndoData(const EditUndoData& other)
    : m_versions(other.m_versions ? std::make_unique<ArrayVersions>(*other.m_versions) : nullptr)
{
}

EditUndoData& EditUndoData::operator=(const EditUndoData& other)
{
    if (this != &other)
        m_versions =
            other.m_versions ? std::make_unique<ArrayVersions>(*other.m_versions) : nullptr;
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
