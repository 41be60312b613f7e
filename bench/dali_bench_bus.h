// A DALI controller for the DALI benchmarks: a project database with one DALI interface on a
// controller's own line, the default while it lives, and a controller bound to it over the
// in-process bus double of the DALI tests, online. Header only.
#pragma once

#include "appengine/dali_bus_node_access.h"

#include "appengine/dali_controller.h"

#include "support/dali_test_project.h"

#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"

#include <QAction>
#include <QCoreApplication>

#include <climits>
#include <memory>
#include <vector>

class DaliBenchBus
{
public:
    explicit DaliBenchBus(std::vector<SimulatedDaliBus::Device> devices)
        : m_dbId(Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                           projectKindTable().data()))
    {
        Archive::Database::setDefaultId(m_dbId);
        {
            Archive::EditTransaction transaction(m_dbId);
            m_interfaceId = DaliTestProject::addInterface(1);
            DaliTestProject::addController(7, nodes.key.serial, m_interfaceId);
            transaction.commit();
        }
        nodes.target.key = nodes.key;
        nodes.target.port = {100, 1};
        nodes.bus = SimulatedDaliBus(std::move(devices));
        controller = std::make_unique<DaliController>(&nodes, &nodes, nullptr);
        controller->setInterface(m_interfaceId);
    }
    ~DaliBenchBus()
    {
        controller.reset();
        Archive::Database::destroy(m_dbId);
        Archive::Database::setDefaultId(-1);
    }
    DaliBenchBus(const DaliBenchBus&) = delete;
    DaliBenchBus& operator=(const DaliBenchBus&) = delete;

    bool online() const { return controller->onlineState() == DaliControllerOnlineState::Online; }
    // Turns the event loop until the operation has ended and every answer has come.
    void runToTheEnd()
    {
        while (controller->operation() != DaliController::Operation::Idle ||
               !controller->pendingFrames().empty())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    DaliBusNodeAccess nodes;
    std::unique_ptr<DaliController> controller;

private:
    int m_dbId = -1;
    Archive::ObjectId m_interfaceId = Archive::INVALID_OBJECT;
};
