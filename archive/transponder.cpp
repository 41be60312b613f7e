#include "archive/transponder.h"

#include "archive/transponder_list.h"

Transponder::Signal::~Signal() = default;

Transponder::~Transponder()
{
    if (source)
        source->remove(this);
}

void Transponder::notify(const Signal&) {}
