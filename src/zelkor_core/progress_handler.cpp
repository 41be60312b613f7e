#include "zelkor_core/progress_handler.h"

#include "zelkor_core/progress_stage.h"

#include <algorithm>
#include <utility>

namespace {

ProgressHandler::TimePoint steadyNow()
{
    return std::chrono::steady_clock::now();
}

} // namespace

ProgressHandler::ProgressHandler(ProgressCallback progress, TextCallback text, void* userData)
    : m_progress(progress), m_textCallback(text), m_userData(userData),
      m_cancel(std::make_shared<std::atomic<bool>>(false)), m_clock(steadyNow)
{
    m_holdBackStart = m_clock();
}

ProgressHandler::~ProgressHandler()
{
    if (m_progress && !m_stages.empty())
        m_progress(1, 1, m_userData);
}

ProgressHandler::ProgressHandler(ProgressHandler&& other) noexcept
    : m_progress(other.m_progress), m_textCallback(other.m_textCallback),
      m_userData(other.m_userData), m_stages(std::move(other.m_stages)),
      m_text(std::move(other.m_text)), m_detail(std::move(other.m_detail)),
      m_textSuppressed(other.m_textSuppressed), m_holdBackStart(other.m_holdBackStart),
      m_holdBackMs(other.m_holdBackMs), m_textPending(other.m_textPending),
      m_cancel(std::move(other.m_cancel)), m_clock(std::move(other.m_clock))
{
    other.m_stages.clear(); // the moved-from handler reports nothing when destroyed
}

ProgressHandler& ProgressHandler::operator=(ProgressHandler&& other) noexcept
{
    if (this != &other) {
        m_progress = other.m_progress;
        m_textCallback = other.m_textCallback;
        m_userData = other.m_userData;
        m_stages = std::move(other.m_stages);
        other.m_stages.clear();
        m_text = std::move(other.m_text);
        m_detail = std::move(other.m_detail);
        m_textSuppressed = other.m_textSuppressed;
        m_holdBackStart = other.m_holdBackStart;
        m_holdBackMs = other.m_holdBackMs;
        m_textPending = other.m_textPending;
        m_cancel = std::move(other.m_cancel);
        m_clock = std::move(other.m_clock);
    }
    return *this;
}

void ProgressHandler::beginStage(quint64 count, qint64 holdBackMs)
{
    Stage stage;
    stage.count = count;
    stage.total = qint64(count);
    openStage(std::move(stage), holdBackMs);
}

void ProgressHandler::beginStageWithRecord(const WeightRecord& record, qint64 holdBackMs)
{
    Stage stage;
    stage.count = record.weights ? record.count : 0; // no weights, no steps
    qint64 sum = 0;
    for (std::size_t i = 0; i < stage.count; ++i) {
        stage.weights.push_back(record.weights[i]);
        stage.offsets.push_back(sum);
        sum += record.weights[i];
    }
    stage.total = sum;
    openStage(std::move(stage), holdBackMs);
}

void ProgressHandler::beginSilentStage(qint64 holdBackMs)
{
    Stage stage;
    stage.silentDepth = 1;
    openStage(std::move(stage), holdBackMs);
}

void ProgressHandler::openStage(Stage stage, qint64 holdBackMs)
{
    if (!m_progress)
        return;
    if (!m_stages.empty() && m_stages.back().silentDepth != 0) {
        ++m_stages.back().silentDepth;
        if (m_stages.size() != 1)
            return;
    } else {
        m_stages.push_back(std::move(stage));
        if (m_stages.size() != 1)
            return; // a nested stage's hold-back is ignored
    }
    startHoldBack(holdBackMs);
}

void ProgressHandler::startHoldBack(qint64 holdBackMs)
{
    m_holdBackMs = holdBackMs;
    m_holdBackStart = m_clock();
    report();
    sendTexts();
}

void ProgressHandler::setValue(quint64 position)
{
    if (position == 0 || !m_progress || m_stages.empty())
        return;
    Stage& stage = m_stages.back();
    if (stage.silentDepth == 0 && position >= stage.count)
        return;
    stage.position = position;
    report();
}

void ProgressHandler::advance(quint64 steps)
{
    if (steps == 0 || !m_progress || m_stages.empty())
        return;
    Stage& stage = m_stages.back();
    quint64 position = stage.position + steps;
    if (stage.silentDepth == 0) {
        const quint64 last = stage.count == 0 ? 0 : stage.count - 1;
        position = std::min(std::max(position, stage.position), last);
    }
    if (position == stage.position)
        return;
    stage.position = position;
    report();
}

void ProgressHandler::endStage()
{
    if (!m_progress || m_stages.empty())
        return;
    Stage& stage = m_stages.back();
    if (stage.silentDepth != 0) {
        if (--stage.silentDepth != 0)
            return;
        stage.count = stage.position;
        stage.total = qint64(stage.position);
    } else {
        stage.position = stage.count;
    }
    report();
    m_stages.pop_back();
}

void ProgressHandler::setText(const QString& text)
{
    m_text = text;
    sendTexts();
}

void ProgressHandler::setDetail(const QString& detail)
{
    m_detail = detail;
    sendTexts();
}

void ProgressHandler::setTextSuppressed(bool suppressed)
{
    m_textSuppressed = suppressed;
}

void ProgressHandler::restartHoldBack(qint64 holdBackMs)
{
    if (m_stages.size() == 1)
        startHoldBack(holdBackMs);
}

bool ProgressHandler::isHoldingBack() const
{
    if (m_holdBackMs <= 0)
        return false;
    const auto elapsed = m_clock() - m_holdBackStart;
    return elapsed < std::chrono::milliseconds(m_holdBackMs);
}

void ProgressHandler::sendTexts()
{
    if (!m_textCallback || m_textSuppressed)
        return;
    if (isHoldingBack()) {
        m_textPending = true;
        return;
    }
    m_textCallback(m_text, m_detail, m_userData);
}

void ProgressHandler::report()
{
    if (!m_stages.empty() && isHoldingBack())
        return;
    if (m_textPending && !m_textSuppressed)
        sendTexts();
    qint64 value = 0;
    qint64 maximum = 1;
    fold(value, maximum);
    if ((value != 0 && value != maximum) || m_stages.size() <= 1)
        m_progress(value, maximum, m_userData);
}

// Outermost first: each stage's total subdivides the current step of the stage around it; a
// weighted step is as wide as its weight.
void ProgressHandler::fold(qint64& value, qint64& maximum) const
{
    qint64 scale = 1;
    for (const Stage& stage : m_stages) {
        if (stage.silentDepth != 0) {
            value = qint64(stage.position);
            maximum = 0;
            return;
        }
        maximum *= stage.total;
        if (stage.position == stage.count) {
            value = (value + scale) * stage.total;
            return;
        }
        const bool weighted = !stage.weights.empty();
        value *= stage.total;
        if (stage.position != 0)
            value += scale * (weighted ? stage.offsets[stage.position] : qint64(stage.position));
        if (weighted)
            scale *= stage.weights[stage.position];
    }
}

void ProgressHandler::setCancelFlag(CancelFlag flag)
{
    m_cancel = std::move(flag);
}

void ProgressHandler::cancel()
{
    if (m_cancel)
        m_cancel->store(true);
}

void ProgressHandler::resetCancel()
{
    if (m_cancel)
        m_cancel->store(false);
}

bool ProgressHandler::isCancelled() const
{
    return m_cancel && m_cancel->load();
}

void ProgressHandler::setClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock(steadyNow);
}

void runProgressSteps(ProgressHandler* handler, const std::vector<std::function<void()>>& steps)
{
    if (!handler) {
        for (const auto& step : steps)
            step();
        return;
    }
    handler->beginStage(steps.size(), 0);
    ProgressStage stage(handler);
    for (const auto& step : steps) {
        step();
        handler->advance(1);
    }
}
