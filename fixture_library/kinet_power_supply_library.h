// The KiNET power-supply types the application knows: name, port count, protocol version and
// chromasic flag, with the 16-bit serial-number codes by which a discovered supply reports its
// type. A flat list model built from the built-in list (":/kinet/power_supplies.txt") and
// extended, while a project is open, with the types its own supplies carry. The application
// engine owns it; KiNET discovery finds types by serial code, the fix-ups and the KiNET pages by
// name. Names are compared normalised: lower case, only a-z and 0-9 kept. Main thread only.
#pragma once

#include "model/kinet_power_supply_type.h"

#include <QAbstractListModel>
#include <QString>

#include <cstdint>
#include <map>
#include <vector>

class QIODevice;

class KinetPowerSupplyLibrary : public QAbstractListModel
{
public:
    enum Roles {
        NameRole = Qt::UserRole + 1,
        PortCountRole,
        ProtocolVersionRole,
        ChromasicRole,
    };

    // Loads the file when it opens for reading; otherwise the library stays empty.
    explicit KinetPowerSupplyLibrary(const QString& path);

    // Replaces the whole content (one model reset) with the records read from the device.
    void load(QIODevice* device);

    QModelIndex indexForName(const QString& name) const;
    QModelIndex indexForSerial(std::uint16_t code) const;
    // Appends the type unless its normalised name is listed already.
    void addType(const KinetPowerSupplyType& type);
    // Adds the types of the open project's supplies, in id order; rows after the built-in ones.
    void addProjectTypes();
    // Removes every row after the built-in ones.
    void removeProjectTypes();

    const KinetPowerSupplyType* typeAt(int row) const;
    int builtInCount() const { return static_cast<int>(m_builtInCount); }

    static QString normalisedName(const QString& name);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // No header texts.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void readLine(const QString& line);

    std::vector<KinetPowerSupplyType> m_types;
    std::map<std::uint16_t, int> m_serialIndex;
    std::map<QString, int> m_nameIndex;
    std::uint32_t m_builtInCount = 0;
};
