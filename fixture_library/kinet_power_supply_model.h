// The open project's KiNET power supplies as a table: "Number", "Type", "Name" and "IP Address",
// and per supply the controllers whose KiNET universes use its ports (role 259, 40 bits). The
// application engine fills it at activation, clears it at deactivation and forwards the changes
// of the power-supply and universe arrays. Edits go through four hooks that refuse here; the
// application's subclass turns an address edit into an undo command. Row names come from the
// display-name callable handed in. Main thread only.
#pragma once

#include "fixture_library/kinet_power_supply_mapper_interface.h"

#include "zelkor_core/app/archive_object_model.h"
#include "zelkor_core/containers/bitvector.h"

#include <cstdint>
#include <map>

class KinetPowerSupply;

class KinetPowerSupplyModel : public ArchiveObjectModel, public KinetPowerSupplyMapperInterface
{
    Q_OBJECT
public:
    enum Columns { NumberColumn = 0, TypeColumn, NameColumn, AddressColumn, ColumnCount };
    enum Roles { SortRole = Qt::UserRole + 2, ControllerUseRole = Qt::UserRole + 3 };
    // Controllers 0 to 39 have a bit; universes of other controller ids are not recorded.
    static constexpr std::size_t controllerBits = 40;

    explicit KinetPowerSupplyModel(NameOf displayName, QObject* parent = nullptr);

    // Fills the rows from the project's supplies (one model reset).
    void reset();
    // Removes every row (one model reset); the controller use stays until rebuilt.
    void clear();
    void onKinetPowerSupplyArrayChanged(const Archive::ArrayChangeSignal& change);
    void onUniverseArrayChanged(const Archive::ArrayChangeSignal& change);

    QModelIndex indexForPowerSupply(std::uint32_t powerSupplyId) const override;
    // The edit hooks behind setData; each answers whether the edit was taken (here: never).
    virtual bool setPowerSupplyAddress(const QModelIndex& index, std::uint32_t address);
    virtual bool setPowerSupplyName(const QModelIndex& index, const QString& name);
    virtual bool setPowerSupplyType(const QModelIndex& index, const QString& typeName);
    virtual bool setPowerSupplyNumber(const QModelIndex& index, std::uint32_t number);

    // The controllers using the supply's ports; null when none is recorded.
    const bitvector* controllerUse(std::uint32_t powerSupplyId) const;

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void rebuildControllerUse(std::uint32_t powerSupplyId);
    void reportRowChanged(std::uint32_t powerSupplyId);
    QVariant columnValue(const KinetPowerSupply* supply, const Row& row, int column,
                         int role) const;

    NameOf m_displayName;
    std::map<std::uint32_t, bitvector> m_controllerUse;
};
