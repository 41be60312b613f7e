// A named colour gradient of the touch skins and of interface page outlines: an implicitly
// shared value holding a name and stops from a position (0 to 1) to a colour. A default gradient
// shares one static empty data and is null.
#pragma once

#include "zelkor_core/rgb_data.h"

#include <QMetaType>
#include <QString>

#include <map>
#include <memory>

class InStream;
class OutStream;

class Gradient
{
public:
    using Stops = std::map<double, RGBData>;

    Gradient();

    bool isNull() const;
    const QString& name() const { return m_data->name; }
    const Stops& stops() const { return m_data->stops; }
    void setName(const QString& name);
    void setStops(const Stops& stops);

    // Same number of stops and pairwise equal positions (fuzzy, or exact when either is 0) and
    // colours.
    bool stopsEqual(const Gradient& other) const;
    bool operator==(const Gradient& other) const;
    bool operator!=(const Gradient& other) const { return !(*this == other); }

    // Name, uint32 count, then each stop as a double position and a uint32 0xAARRGGBB.
    void write(OutStream& out) const;
    // A stored null name leaves the name; a count of 0 leaves the stops; a repeated position
    // keeps its first colour.
    void read(InStream& in);

private:
    struct Data
    {
        QString name;
        Stops stops;
    };
    static const std::shared_ptr<Data>& emptyData();
    void detach();

    std::shared_ptr<Data> m_data;
};

// Theme values of page switchers carry gradients as QVariants; registered as "Gradient" on first
// use.
Q_DECLARE_METATYPE(Gradient)
