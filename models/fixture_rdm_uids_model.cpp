#include "models/fixture_rdm_uids_model.h"

#include "models/fixture_rdm_uids_edit_iterface.h"

#include "model/fixture.h"

#include "archive/const_object_ptr.h"

FixtureRdmUidsModel::FixtureRdmUidsModel(FixtureRdmUidsEditIterface& editor, QObject* parent)
    : QAbstractListModel(parent), m_editor(editor)
{
}

void FixtureRdmUidsModel::setFixture(std::uint32_t fixtureId)
{
    if (fixtureId == m_fixtureId)
        return;
    m_fixtureId = fixtureId;
    reload();
}

void FixtureRdmUidsModel::reload()
{
    const auto fixture = m_fixtureId == noFixture
                             ? Archive::ConstObjectPtr<Fixture>()
                             : Archive::ConstObjectPtr<Fixture>::find(m_fixtureId);
    std::vector<Rdm::DeviceId> uids;
    if (fixture)
        for (std::uint64_t uid : fixture->rdmUids())
            uids.push_back(Rdm::DeviceId::fromFixtureUid(uid));
    if (uids == m_uids)
        return;
    beginResetModel();
    m_uids = std::move(uids);
    endResetModel();
}

void FixtureRdmUidsModel::addUid(const Rdm::DeviceId& uid)
{
    m_editor.addUid(m_fixtureId, uid);
}

void FixtureRdmUidsModel::removeUid(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    m_editor.removeUid(m_fixtureId, m_uids[static_cast<std::size_t>(row)]);
}

int FixtureRdmUidsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_uids.size());
}

QVariant FixtureRdmUidsModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    return Rdm::uidToString(m_uids[static_cast<std::size_t>(index.row())]);
}
