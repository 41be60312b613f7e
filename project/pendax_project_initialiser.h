// The project layer's part of a new project's description, filled by the new-project helper and
// read by the creating code: the new project's UUID, its name, author and notes, its site and its
// length unit. A location left at its initial values (both hemisphere bytes 255) means that none
// was chosen. The application's initialiser derives from it.
#pragma once

#include "scheduling/location_data.h"

#include "zelkor_core/archive_project_initialiser.h"
#include "zelkor_core/length_unit.h"

#include <QString>

class PendaxProjectInitialiser : public ArchiveProjectInitialiser
{
public:
    struct Details
    {
        QString name;
        QString author;
        QString notes;
    };

    // Every field at its initial value; a new random UUID.
    PendaxProjectInitialiser();
    ~PendaxProjectInitialiser() override;

    Details details;
    LocationData location;
    Zelkor::LengthUnit lengthUnit = Zelkor::LengthUnit::Centimeters;
};
