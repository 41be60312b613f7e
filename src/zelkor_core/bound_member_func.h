// A callable over an object and one of its member functions: calling it calls the member on the
// object. Handler tables store members of their owner this way.
#pragma once

namespace Zelkor {
namespace Detail {

template <class C, class R, class... Args> class BoundMemberFunc
{
public:
    using Member = R (C::*)(Args...);

    BoundMemberFunc(C* object, Member member) : m_object(object), m_member(member) {}

    R operator()(Args... args) const { return (m_object->*m_member)(args...); }

private:
    C* m_object;
    Member m_member;
};

// Binds a member function to its object: BindFront(this, &C::f)(args...) calls this->f(args...).
template <class C, class R, class... Args>
BoundMemberFunc<C, R, Args...> BindFront(C* object, R (C::*member)(Args...))
{
    return BoundMemberFunc<C, R, Args...>(object, member);
}

} // namespace Detail
} // namespace Zelkor
