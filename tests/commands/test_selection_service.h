// The engine's selection member for command tests: a TovikSelectionManager without a context
// manager and without a selection filter.
#pragma once

#include "appengine/engine_service.h"
#include "appengine/selection_manager_access.h"
#include "appengine/tovik_selection_manager.h"

#include <memory>

namespace CommandsTest {

class TestSelectionService : public EngineService, public SelectionManagerAccess
{
public:
    SelectionManager& selectionManager() override { return manager; }
    void setSelectionFilter(std::unique_ptr<SelectionFilter>) override {}
    std::unique_ptr<SelectionFilter> takeSelectionFilter() override { return nullptr; }

    TovikSelectionManager manager{nullptr};
};

} // namespace CommandsTest
