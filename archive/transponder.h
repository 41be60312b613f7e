// An observer of committed changes: watches one object or one typed array and is notified on
// the committing thread after each commit that touches it.
#pragma once

class TransponderList;

class Transponder
{
public:
    // Base of the change signals handed to `notify`.
    class Signal
    {
    public:
        virtual ~Signal();
    };

    Transponder() = default;
    Transponder(const Transponder&) = delete;
    Transponder& operator=(const Transponder&) = delete;
    // Detaches from its list when attached.
    virtual ~Transponder();
    virtual void notify(const Signal& signal);

    TransponderList* source = nullptr;
};
