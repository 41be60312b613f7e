// The phones and tablets on which the touch app can be previewed in a simulated station window,
// with their screen geometry. Built-in and read-only; shared by the station simulation, whose
// device list model keeps the library alive through a shared reference taken from it.
#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace Mobile {

// The maker of a device: 0 for the generic tablets, 9 for the default entry.
enum Manufacturer : std::int32_t {};

struct ScreenProperties
{
    double diagonal = 1.0; // inches
    std::int32_t width = -1;
    std::int32_t height = -1;
    double devicePixelRatio = 1.0;
};

struct DeviceType
{
    QString name;
    Manufacturer manufacturer = Manufacturer(9);
    ScreenProperties screen;
};

class DeviceLibrary : public std::enable_shared_from_this<DeviceLibrary>
{
public:
    // Copies the built-in table.
    DeviceLibrary();

    // The entry, or the default entry (no name, manufacturer 9, 1.0 inch, -1 x -1, ratio 1.0)
    // when the index is not below the number of entries.
    const DeviceType& entryAt(std::size_t index) const;
    bool isValidIndex(std::size_t index) const { return index < m_entries.size(); }
    std::size_t count() const { return m_entries.size(); }

private:
    std::vector<DeviceType> m_entries;
};

} // namespace Mobile

Q_DECLARE_METATYPE(Mobile::ScreenProperties)
Q_DECLARE_METATYPE(Mobile::Manufacturer)
