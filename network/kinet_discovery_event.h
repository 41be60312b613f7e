// The two events by which the KiNET discovery worker hands its findings to the table on the main
// thread: one answer of a supply (a copy of the discovery report, texts and port list included)
// and the end of one interface's step. Each carries the number of the discovery run that posted
// it, so that a table started again drops what an earlier run left in the queue.
#pragma once

#include "protocols/kinet_api.h"

#include <QEvent>

#include <cstdint>

class KinetDiscoveryEvent : public QEvent
{
public:
    KinetDiscoveryEvent(const KiNETAPI::DiscoveryReport& record, std::uint32_t run);
    ~KinetDiscoveryEvent() override;

    // Registered with Qt on first use.
    static QEvent::Type eventType();

    const KiNETAPI::DiscoveryReport& record() const { return m_record; }
    std::uint32_t run() const { return m_run; }

private:
    KiNETAPI::DiscoveryReport m_record;
    std::uint32_t m_run;
};

class KinetDiscoveryStepComplete : public QEvent
{
public:
    explicit KinetDiscoveryStepComplete(std::uint32_t run);
    ~KinetDiscoveryStepComplete() override;

    // Registered with Qt on first use.
    static QEvent::Type eventType();

    std::uint32_t run() const { return m_run; }

private:
    std::uint32_t m_run;
};
