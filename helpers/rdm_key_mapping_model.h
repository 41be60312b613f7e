// The RDM device kinds of one discovery run that no project fixture carries, one row per
// `RdmKey` in key order, with the fixture type the library (or the user) gives each, its mode and
// the footprint its devices report. Rows have no display text; their delegate draws them.
#pragma once

#include "model/fixture_model_key.h"
#include "model/rdm_key.h"

#include <QAbstractListModel>

#include <cstdint>
#include <utility>
#include <vector>

class FixtureLibrary;
class RdmDeviceModel;

class RdmKeyMappingModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles { RdmKeyRole = 257, FixtureTypeRole = 258, FootprintRole = 259 };
    static constexpr std::uint64_t noMode = 256;

    struct Entry
    {
        RdmKey key;
        FixtureModelKey type;
        std::uint64_t mode = noMode;
        std::uint32_t footprint = 0;
    };
    using Entries = std::vector<Entry>;

    RdmKeyMappingModel(const FixtureLibrary& library, QObject* parent = nullptr);
    ~RdmKeyMappingModel() override;

    void setDevices(const RdmDeviceModel& devices);
    bool hasUnknownTypes() const;
    // The entry's type and mode when it is known; an invalid type and mode 0 otherwise.
    std::pair<FixtureModelKey, std::uint64_t> typeForKey(const RdmKey& key) const;
    // The id of the type's only patch point; 256 without the type or with another count.
    std::uint64_t modeForType(const FixtureModelKey& type) const;
    bool setFixtureType(const RdmKey& key, const FixtureModelKey& type);
    bool isKnown(const RdmKey& key) const;
    Entries::const_iterator findEntry(const RdmKey& key) const;
    Entries::const_iterator end() const { return m_entries.end(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Gives the row's key the type in value, whatever the role.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void unknownTypeCountChanged();

private:
    Entries::iterator entryOf(const RdmKey& key);

    const FixtureLibrary& m_library;
    Entries m_entries;
};
