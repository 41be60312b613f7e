// The project-reading member of the scheduling library's sun-event calculator. It lives beside
// the project properties because the scheduling library sits below the project model.
#include "scheduling/astronomical_event_calculator.h"

#include "model/project_properties.h"

#include "archive/object_access.h"

void AstronomicalEventCalculator::setLocationFromProject(int databaseId)
{
    const Archive::ConstObjectPtr<ProjectProperties> properties =
        Archive::findCurrentObject<ProjectProperties>(0, databaseId);
    if (properties)
        setLocation(properties->getLocationData());
}
