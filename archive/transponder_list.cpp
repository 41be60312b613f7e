#include "archive/transponder_list.h"

namespace {

// Holds an OwnedMutex for one scope.
class Locker
{
public:
    explicit Locker(OwnedMutex& mutex) : m_mutex(mutex) { m_mutex.lock(); }
    ~Locker() { m_mutex.unlock(); }
    Locker(const Locker&) = delete;
    Locker& operator=(const Locker&) = delete;

private:
    OwnedMutex& m_mutex;
};

} // namespace

TransponderList::TransponderList(const TransponderList& other)
{
    Locker mine(m_mutex);
    Locker theirs(const_cast<OwnedMutex&>(other.m_mutex));
    m_members = other.m_members;
}

TransponderList& TransponderList::operator=(const TransponderList& other)
{
    if (this == &other)
        return *this;
    Locker mine(m_mutex);
    Locker theirs(const_cast<OwnedMutex&>(other.m_mutex));
    m_members = other.m_members;
    return *this;
}

void TransponderList::add(Transponder* transponder)
{
    Locker lock(m_mutex);
    m_members.insert(transponder);
}

void TransponderList::remove(Transponder* transponder)
{
    Locker lock(m_mutex);
    m_members.erase(transponder);
}

void TransponderList::attach(Transponder* transponder)
{
    transponder->source = this;
    add(transponder);
}

void TransponderList::detach(Transponder* transponder)
{
    if (transponder->source)
        transponder->source->remove(transponder);
    transponder->source = nullptr;
}

void TransponderList::notify(const Transponder::Signal& signal)
{
    Locker lock(m_mutex);
    for (auto it = m_members.begin(); it != m_members.end();) {
        Transponder* member = *it;
        ++it;
        member->notify(signal);
    }
}

bool TransponderList::isEmpty()
{
    Locker lock(m_mutex);
    return m_members.empty();
}
