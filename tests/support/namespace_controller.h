// The simulated controller program answering from the second namespace of a NamespacePair, and
// the lines it prints, read as the test's event loop turns. For the tests that meet a controller
// through discovery on a network of their own; the including target defines
// SIMULATED_CONTROLLER_PROGRAM. Header only.
#pragma once

#include "protocols/network_namespace.h"

#include "support/event_wait.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QStringList>

#include <memory>
#include <string>

class NamespaceController
{
public:
    NamespaceController(NamespacePair& network, const QStringList& arguments)
        : m_process(network.startInSecond(QStringLiteral(SIMULATED_CONTROLLER_PROGRAM), arguments))
    {
    }
    ~NamespaceController()
    {
        m_process->terminate();
        if (!m_process->waitForFinished(10000))
            m_process->kill();
    }
    NamespaceController(const NamespaceController&) = delete;
    NamespaceController& operator=(const NamespaceController&) = delete;

    // Whether it says "ready" within 20 s.
    bool started()
    {
        return eventsUntil([this] { return read(), m_lines.contains("ready"); }, 20000);
    }

    // Every line printed so far, in order.
    const QList<QByteArray>& lines()
    {
        read();
        return m_lines;
    }
    // How many printed lines begin with the text.
    int count(const QByteArray& start)
    {
        int found = 0;
        for (const QByteArray& line : lines())
            found += line.startsWith(start);
        return found;
    }
    // Turns the event loop until a line begins with the text (at most the time).
    bool waitFor(const QByteArray& start, int milliseconds = 20000)
    {
        return eventsUntil([&] { return count(start) > 0; }, milliseconds);
    }
    // The lines that begin with one of the texts, in the order printed.
    QList<QByteArray> linesStartingWith(const QList<QByteArray>& starts)
    {
        QList<QByteArray> chosen;
        for (const QByteArray& line : lines())
            for (const QByteArray& start : starts)
                if (line.startsWith(start)) {
                    chosen << line;
                    break;
                }
        return chosen;
    }
    std::string transcript()
    {
        return (lines().join(' ') + " / " + m_process->readAllStandardError()).toStdString();
    }

private:
    void read()
    {
        while (m_process->canReadLine())
            m_lines.push_back(m_process->readLine().trimmed());
    }

    std::unique_ptr<QProcess> m_process;
    QList<QByteArray> m_lines;
};
