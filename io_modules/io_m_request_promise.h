// The promise of a request posted to the IO-module thread. A request that is never handled (the
// runtime stopped first, its queue was dropped, the event was deleted unsent) is answered with
// its fallback when its event goes, so no waiting caller ever meets a broken promise. The event
// that owns it calls answerUnanswered from its destructor with the fallback it knows then.
#pragma once

#include <future>
#include <utility>

template <class T> class IoMRequestPromise
{
public:
    explicit IoMRequestPromise(std::promise<T> promise) : m_promise(std::move(promise)) {}
    IoMRequestPromise(const IoMRequestPromise&) = delete;
    IoMRequestPromise& operator=(const IoMRequestPromise&) = delete;
    ~IoMRequestPromise() { answerUnanswered(T()); }

    void setValue(T value)
    {
        if (m_answered)
            return;
        m_answered = true;
        m_promise.set_value(std::move(value));
    }

    void answerUnanswered(T fallback) { setValue(std::move(fallback)); }

    bool answered() const { return m_answered; }

private:
    std::promise<T> m_promise;
    bool m_answered = false;
};

template <> class IoMRequestPromise<void>
{
public:
    explicit IoMRequestPromise(std::promise<void> promise) : m_promise(std::move(promise)) {}
    IoMRequestPromise(const IoMRequestPromise&) = delete;
    IoMRequestPromise& operator=(const IoMRequestPromise&) = delete;
    ~IoMRequestPromise() { setValue(); }

    void setValue()
    {
        if (m_answered)
            return;
        m_answered = true;
        m_promise.set_value();
    }

    bool answered() const { return m_answered; }

private:
    std::promise<void> m_promise;
    bool m_answered = false;
};
