// The spin box of a remote device's number (its owner sets the range 1 to 200): its arrows skip
// the numbers that devices of the listed device types already have, and it can pick the first
// free number itself. Without a free number it shows nothing and is disabled.
#pragma once

#include <QList>
#include <QSpinBox>

#include <cstdint>

class RemoteDeviceNumberSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    static constexpr int highestNumber = 200;
    static constexpr std::uint8_t noDeviceType = 255;

    explicit RemoteDeviceNumberSpinBox(QWidget* parent = nullptr);

    // 255: no type (an empty list); any other code a list of that one type.
    void setDeviceType(std::uint8_t type);
    // False (the box empty and disabled) for an empty list or when every number is used;
    // otherwise the box takes the first free number and is enabled.
    bool setDeviceTypes(const QList<std::uint8_t>& types);
    const QList<std::uint8_t>& deviceTypes() const { return m_types; }
    // Whether a device of one of the listed types has the number.
    bool isNumberUsed(int number) const;
    // Takes the first free number from `number` up to 200; nothing when there is none.
    void selectFirstFreeFrom(int number);

    void stepBy(int steps) override;

private:
    int firstFreeFrom(int number) const;
    void take(int number);

    QList<std::uint8_t> m_types;
};
