// The hook through which a canvas item tells its store that it is being destroyed, so that the
// store never hands out a deleted item. Items made outside a store (painter previews) take the
// shared callback that does nothing.
#pragma once

#include <utility>

template <class Item> class AbstractPlanItemCallback
{
public:
    virtual ~AbstractPlanItemCallback() = default;
    virtual void itemDestroyed(Item* item) = 0;
};

template <class Item, class F> class PlanItemCallback : public AbstractPlanItemCallback<Item>
{
public:
    explicit PlanItemCallback(F function) : m_function(std::move(function)) {}
    void itemDestroyed(Item* item) override { m_function(item); }

private:
    F m_function;
};

// The do-nothing callback shared by every free-standing item of a kind.
template <class Item> AbstractPlanItemCallback<Item>& noPlanItemCallback()
{
    struct Nothing : AbstractPlanItemCallback<Item>
    {
        void itemDestroyed(Item*) override {}
    };
    static Nothing nothing;
    return nothing;
}
