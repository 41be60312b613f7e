// The sort key of a universe row: universes without a device name (ordered by their number)
// come before remote-device ports named after their device (ordered by name). Registered as the
// metatype "UniverseSortElement" with its comparators, so that sort proxies compare it.
#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>

struct UniverseSortElement
{
    QString name;
    std::uint32_t number = 0;

    bool operator<(const UniverseSortElement& other) const;
    bool operator==(const UniverseSortElement& other) const
    {
        return name == other.name && number == other.number;
    }

    // Registers the metatype and its comparators once per process.
    static void registerMetaType();
};

Q_DECLARE_METATYPE(UniverseSortElement)
