// The transponders of one typed array (one list for object transponders, one for array
// transponders), notified in address order under the list's own, non-recursive mutex.
#pragma once

#include "archive/transponder.h"
#include "zelkor_core/owned_mutex.h"

#include <set>

class TransponderList
{
public:
    TransponderList() = default;
    // Copies the set under the locks of both lists.
    TransponderList(const TransponderList& other);
    TransponderList& operator=(const TransponderList& other);

    void add(Transponder* transponder);
    void remove(Transponder* transponder);
    // Sets the transponder's source to this list, then adds it.
    void attach(Transponder* transponder);
    // Removes the transponder from its source, if any, and clears the source.
    static void detach(Transponder* transponder);
    // Calls every member's notify in address order; the next member is taken before each call.
    void notify(const Transponder::Signal& signal);

    bool isEmpty();
    // Whether the calling thread is delivering through this list.
    bool isNotifyingOnCaller() const { return m_mutex.isOwnedByCaller(); }

private:
    OwnedMutex m_mutex;
    std::set<Transponder*> m_members;
};
