// The short addresses the DALI controller has found on one bus for one frame type: the rows are
// the addresses where a device answered (present) or where several answered (clash), shown as 1
// to 64. Beside the rows it keeps each address's discovery state, the 24-bit random address of
// its device and the groups a group query reported. The DALI controller writes it; the DALI
// discovery pages show it.
#pragma once

#include <QAbstractListModel>

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

class DaliBallastModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles { AddressRole = 257, ClashRole = 258 };
    enum State : std::uint32_t { Unknown = 0, Present = 1, Clash = 2, Free = 3 };
    static constexpr int addressCount = 64;

    struct RandomAddress
    {
        std::uint8_t high = 255;
        std::uint8_t middle = 255;
        std::uint8_t low = 255;
    };
    struct GroupEntry
    {
        bool known = false;
        std::uint32_t bits = 0;
    };

    DaliBallastModel();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    int addressAtRow(int row) const;

    // Every state unknown, no random addresses, no rows; the group table stays.
    void reset();
    void clearGroups();
    // An address 0-63, or -1 for all.
    void remove(int address);
    void setState(int address, std::uint32_t state);
    // The random address and the presence go from one address to the other.
    void move(int from, int to);
    void swapRandomAddresses(int a, int b);
    void setRandomAddress(int address, std::uint8_t low, std::uint8_t middle, std::uint8_t high);
    // Byte 0 the high, 1 the middle, 2 the low byte.
    void setRandomAddressByte(int address, int byte, std::uint8_t value);
    void addGroupBits(int address, std::uint32_t bits);

    bool hasPresent() const;
    // The lowest free address, or -1.
    int firstFree() const;

    std::uint32_t state(int address) const;
    RandomAddress randomAddress(int address) const;
    GroupEntry groups(int address) const;
    bool isPresent(int address) const;
    bool isClash(int address) const;

signals:
    void ballastsChanged();

private:
    static bool isAddress(int address) { return address >= 0 && address < addressCount; }
    const std::vector<int>& rows() const;

    std::bitset<addressCount> m_present;
    std::bitset<addressCount> m_clash;
    mutable std::optional<std::vector<int>> m_rows;
    std::array<std::uint32_t, addressCount> m_states{};
    std::array<RandomAddress, addressCount> m_randomAddresses;
    std::array<GroupEntry, addressCount> m_groups;
};
