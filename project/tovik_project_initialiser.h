// The choices of the new-project wizard that a brand-new project receives after its default
// objects: the first space's name and canvas, the first layout's background images, the fixture
// types to import, the tag-set types to create, the remote-site connection and the controller
// the user picked. A new project's length unit starts as none. The
// application makes one per new project and destroys it once the choices are applied.
#pragma once

#include "project/pendax_project_initialiser.h"

#include "model/cloud_connection.h"

#include "model/background_element.h"
#include "model/fixture_model_key.h"
#include "model/layout_properties.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class TovikProjectInitialiser : public PendaxProjectInitialiser
{
public:
    struct ControllerChoice
    {
        QString name;
        // Taken from the discovered controller; 0 when none was picked.
        std::uint32_t value = 0;
    };

    TovikProjectInitialiser();
    ~TovikProjectInitialiser() override;

    QString spaceName;
    // The first layout's canvas: its size becomes the space's outline.
    LayoutProperties canvas;
    std::vector<BackgroundElement> backgroundImages;
    std::vector<FixtureModelKey> fixtureTypes;
    // Created in ascending order of type.
    std::set<std::uint8_t> tagSetTypes;
    // Null when the project is not linked to a remote site.
    std::shared_ptr<const CloudConnection> cloudConnection;
    ControllerChoice controller;
};
