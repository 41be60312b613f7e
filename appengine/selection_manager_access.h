// What the engine needs of the canvas selection manager (member 49): the manager itself, whose
// selection sets and selectionChanged signal others follow, and its selection-filter slot used
// by the mode states. The selection manager's service implements it beside EngineService.
#pragma once

#include <memory>

class SelectionFilter;
class SelectionManager;

class SelectionManagerAccess
{
public:
    static constexpr int member = 49;

    virtual ~SelectionManagerAccess();

    virtual SelectionManager& selectionManager() = 0;
    // Takes the filter (or none), destroying the one held before.
    virtual void setSelectionFilter(std::unique_ptr<SelectionFilter> filter) = 0;
    // Takes the held filter out, leaving none.
    virtual std::unique_ptr<SelectionFilter> takeSelectionFilter() = 0;
};
