// The RDM UIDs bound to one project fixture, as text, for the page that edits them; adding and
// removing go through that page, and the list follows when the page calls `reload` after the
// fixture array changed.
#pragma once

#include "protocols/rdm_uid.h"

#include <QAbstractListModel>

#include <cstdint>
#include <vector>

class FixtureRdmUidsEditIterface;

class FixtureRdmUidsModel : public QAbstractListModel
{
public:
    static constexpr std::uint32_t noFixture = 0xFFFFFFFFu;

    explicit FixtureRdmUidsModel(FixtureRdmUidsEditIterface& editor, QObject* parent = nullptr);

    void setFixture(std::uint32_t fixtureId);
    std::uint32_t fixture() const { return m_fixtureId; }
    // Resets only when the fixture's list differs from the one shown.
    void reload();
    void addUid(const Rdm::DeviceId& uid);
    // Nothing for a row that does not exist.
    void removeUid(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    FixtureRdmUidsEditIterface& m_editor;
    std::uint32_t m_fixtureId = noFixture;
    std::vector<Rdm::DeviceId> m_uids;
};
