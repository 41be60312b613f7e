// What the interaction tests share: a source and a sink whose values the test sets and reads,
// and a capture of the interaction log's lines (category "IO", level "Normal").
#pragma once

#include "integrations/integration_log.h"
#include "integrations/integration_sink.h"
#include "integrations/integration_source.h"

#include "zelkor_core/logging.h"

#include <QString>

#include <stdexcept>
#include <string>
#include <vector>

namespace IntegrationTest {

class FakeSource : public IntegrationSource
{
public:
    using IntegrationSource::IntegrationSource;

    bool hasChanged() const override { return changed; }
    IntegrationValue takeValue(QStringList& log) override
    {
        ++taken;
        if (throws)
            throw std::runtime_error("source broke");
        changed = false;
        appendIntegrationLogLine(log, sentence);
        return value;
    }
    void set(const IntegrationValue& next)
    {
        value = next;
        changed = true;
    }

    IntegrationValue value;
    bool changed = false;
    bool throws = false;
    int taken = 0;
    QString sentence = QStringLiteral("Source changed");
};

class FakeSink : public IntegrationSink
{
public:
    using IntegrationSink::IntegrationSink;

    IntegrationValue currentValue(QStringList& log) override
    {
        appendIntegrationLogLine(log, QStringLiteral("Sink holds"));
        return current;
    }
    void apply(const IntegrationValue& value, QStringList& log) override
    {
        if (throws)
            throw std::runtime_error("sink broke");
        applied.push_back(value);
        if (value.isNone())
            return;
        appendIntegrationLogLine(log, QStringLiteral("Sink acts"));
        flushIntegrationLog(log);
    }

    IntegrationValue current;
    std::vector<IntegrationValue> applied;
    bool throws = false;
};

// The interaction log's lines while it lives.
class IntegrationLogCapture
{
public:
    static constexpr unsigned int category = 130 + 8 * 4 + 2;

    IntegrationLogCapture() { addLogSink(&IntegrationLogCapture::sink, this); }
    ~IntegrationLogCapture() { removeLogSink(&IntegrationLogCapture::sink, this); }
    IntegrationLogCapture(const IntegrationLogCapture&) = delete;
    IntegrationLogCapture& operator=(const IntegrationLogCapture&) = delete;

    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        taken.swap(lines);
        return taken;
    }

    std::vector<std::string> lines;

private:
    static void sink(unsigned int logged, long, const char* text, void* context)
    {
        if (logged != category)
            return;
        std::string line(text);
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        static_cast<IntegrationLogCapture*>(context)->lines.push_back(line);
    }
};

} // namespace IntegrationTest
