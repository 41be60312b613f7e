#include "appengine/engine_service.h"

#include "components/lx_engine/playback/abstract_integration_engine.h"

EngineService::~EngineService() = default;

void EngineService::attach(int, const EngineProjectContext&) {}

void EngineService::detach(int) {}

void EngineService::setProjectFolder(const QString&) {}

void EngineService::onObjectChange(int, const Archive::ObjectChangeSignal&) {}

void EngineService::onArrayChange(int, const EngineArrayChange&) {}

void EngineService::afterArchiveEdit() {}

void EngineService::onSelectionChanged(const IdChangeSet&, const IdChangeSet&) {}

void EngineService::onPostedEvent(QEvent&) {}

bool EngineService::filterEvent(QObject*, QEvent*)
{
    return false;
}

void EngineService::retranslate() {}

void EngineService::refreshThemeIcons() {}

QObject* EngineService::object()
{
    return nullptr;
}

AbstractTriggerManager* EngineService::triggerManager()
{
    return nullptr;
}

AbstractIoModuleRuntime* EngineService::ioModuleRuntime()
{
    return nullptr;
}

LiveOutputNodeWatch* EngineService::liveOutputNodeWatch()
{
    return nullptr;
}

std::unique_ptr<AbstractIntegrationEngine> EngineService::takeIntegrationEngine()
{
    return nullptr;
}
