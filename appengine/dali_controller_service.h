// The DALI controller's member of the application engine (member 29): it owns the one
// `DaliController`, built on the controller connections' seams of member 28 and the patch
// cache, hands it the changes of controllers (watch row 1) and remote devices (row 24), clears
// its interface when a project closes (deactivation step 28), and installs the project's DALI
// interface numbers for the universes while it lives. object() is the controller.
#pragma once

#include "appengine/engine_service.h"
#include "appengine/project_dali_interface_numbers.h"

class DaliController;
class LiveOutputNodeAccess;
class NodeControllerAccess;

class DaliControllerService : public EngineService
{
public:
    static constexpr int member = 29;

    DaliControllerService(NodeControllerAccess* nodes, LiveOutputNodeAccess* live);
    ~DaliControllerService() override;

    DaliController& controller() { return *m_controller; }

    void detach(int step) override;
    void onObjectChange(int watchRow, const Archive::ObjectChangeSignal& signal) override;
    void onArrayChange(int watchRow, const EngineArrayChange& change) override;
    QObject* object() override;

private:
    ProjectDaliInterfaceNumbers m_numbers;
    const DaliInterfaceNumbers* m_previousNumbers = nullptr;
    DaliController* m_controller = nullptr;
};

// Installs the factory of member 29.
void registerDaliEngineServices();
