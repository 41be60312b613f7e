// Turns object ids into the names a picker shows for them. Pickers of scenes, tags and other
// project objects hold one and ask it per row; main thread only.
#pragma once

#include <QString>

class NameLookup
{
public:
    virtual ~NameLookup() = default;

    // The name shown for the id.
    virtual QString name(unsigned int id) const = 0;
    // The name as the project gives it now, without any caching.
    virtual QString lookupName(unsigned int id) const = 0;
};
