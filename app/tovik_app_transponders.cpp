// The change watches of the application object: which single objects and typed arrays of a
// project database the engine learns of after every commit, and which engine handler takes
// each. The base attaches them to every project database it opens, after activation.
#include "app/tovik_app.h"

#include "appengine/tovik_app_engine.h"

#include "archive/array_change_signal.h"
#include "archive/object_change_signal.h"

template <class Handler>
void TovikApp::watchObject(Archive::ArrayId arrayId, std::int32_t objectId, Handler handler)
{
    m_transponders.append(
        TransponderRegistration(std::function<void(const Archive::ObjectChangeSignal&)>(
                                    [this, handler](const Archive::ObjectChangeSignal& signal) {
                                        if (TovikAppEngine* engine = m_engine.get())
                                            (engine->*handler)(signal);
                                    }),
                                arrayId, objectId));
}

template <class Handler> void TovikApp::watchArray(Archive::ArrayId arrayId, Handler handler)
{
    m_transponders.append(
        TransponderRegistration(std::function<void(const Archive::ArrayChangeSignal&)>(
                                    [this, handler](const Archive::ArrayChangeSignal& signal) {
                                        if (TovikAppEngine* engine = m_engine.get())
                                            (engine->*handler)(signal);
                                    }),
                                arrayId));
}

void TovikApp::initialiseTransponders()
{
    m_transponders.clear();
    using E = TovikAppEngine;

    // Single objects: (array, id).
    watchObject(19, 0, &E::onControllerChanged);
    watchObject(0, 2, &E::onGuiFeaturesChanged);
    watchObject(0, 13, &E::onDirectConnectAddressesChanged);
    watchObject(0, 0, &E::onProjectPropertiesChanged);
    watchObject(0, 15, &E::onProjectProvenanceChanged);
    watchObject(35, 13, &E::onOnboardingStateChanged);
    watchObject(35, 14, &E::onPlanItemMaskStateChanged);
    watchObject(35, 12, &E::onScheduleViewStateChanged);
    watchObject(37, 10, &E::onGuiFeatureUsageChanged);
    watchObject(37, 34, &E::onProjectCloudConnectionChanged);

    // Whole typed arrays.
    watchArray(15, &E::onCuelistsChanged);
    watchArray(51, &E::onBackgroundElementsChanged);
    watchArray(2, &E::onFixturesChanged);
    watchArray(3, &E::onFixtureElementsChanged);
    watchArray(4, &E::onFixtureInstancesChanged);
    watchArray(34, &E::onFixtureModelsChanged);
    watchArray(49, &E::onFixtureSamplersChanged);
    watchArray(9, &E::onFrameArraysChanged);
    watchArray(5, &E::onGroupsChanged);
    watchArray(53, &E::onIntegrationBindingsChanged);
    watchArray(21, &E::onKinetPowerSuppliesChanged);
    watchArray(23, &E::onLayoutsChanged);
    watchArray(7, &E::onMediaClipsChanged);
    watchArray(20, &E::onRemoteDevicesChanged);
    watchArray(48, &E::onScenesChanged);
    watchArray(8, &E::onPixelMatricesChanged);
    watchArray(45, &E::onSpacesChanged);
    watchArray(6, &E::onStaticScenesChanged);
    watchArray(50, &E::onStationsChanged);
    watchArray(14, &E::onTimelinesChanged);
    watchArray(30, &E::onUniversesChanged);
    watchArray(47, &E::onTagsChanged);
    watchArray(46, &E::onTagSetsChanged);
    watchArray(52, &E::onSchedulesChanged);
}

QList<ZelkorApp::TransponderRegistration> TovikApp::transponderRegistrations()
{
    return m_transponders;
}
