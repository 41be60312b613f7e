// The conditions the wait pages poll: an object whose evaluate answers whether what a helper
// waits for has happened (a node came back, a reply arrived after a moment, a clock changed). A
// helper makes a fresh one for each wait, because most capture the moment they were made, and
// hands it to the wait page, which owns it.
#pragma once

#include <memory>
#include <utility>

namespace Predicate {

class AbstractPredicate
{
public:
    virtual ~AbstractPredicate() = default;
    virtual bool evaluate() = 0;
};

// A predicate over one callable returning bool, copied in with its captures.
template <typename F> class WrappedPredicate : public AbstractPredicate
{
public:
    explicit WrappedPredicate(F function) : m_function(std::move(function)) {}
    bool evaluate() override { return bool(m_function()); }

private:
    F m_function;
};

template <typename F> std::unique_ptr<AbstractPredicate> wrap(F function)
{
    return std::make_unique<WrappedPredicate<F>>(std::move(function));
}

} // namespace Predicate
