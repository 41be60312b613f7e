// Progress reporting for long operations (project open and save, activation, archive packing,
// device helpers). The operation opens nested stages; the handler folds all open stages into one
// (value, maximum) pair and passes it, and the texts, to its owner's callbacks. Every report is
// held back until a set time has passed since the outermost stage began, so that short
// operations show nothing. A handler is used by one thread at a time; only its cancel flag is
// shared (it may be set from another thread while the operation polls it).
#pragma once

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class ProgressHandler
{
public:
    using ProgressCallback = void (*)(qint64 value, qint64 maximum, void* userData);
    using TextCallback = void (*)(const QString& text, const QString& detail, void* userData);
    using TimePoint = std::chrono::steady_clock::time_point;
    // The time source of the hold-back; the steady clock unless a test steps its own.
    using Clock = std::function<TimePoint()>;
    using CancelFlag = std::shared_ptr<std::atomic<bool>>;

    // The steps of a weighted stage: `count` signed weights at `weights`.
    struct WeightRecord
    {
        const qint64* weights = nullptr;
        std::size_t count = 0;
    };

    // Either callback may be null; without a progress callback every stage operation does
    // nothing (the handler of operations that nobody watches).
    explicit ProgressHandler(ProgressCallback progress = nullptr, TextCallback text = nullptr,
                             void* userData = nullptr);
    // Reports (1, 1) when stages are still open.
    ~ProgressHandler();
    ProgressHandler(ProgressHandler&&) noexcept;
    ProgressHandler& operator=(ProgressHandler&&) noexcept;
    ProgressHandler(const ProgressHandler&) = delete;
    ProgressHandler& operator=(const ProgressHandler&) = delete;

    // Stage operations. The hold-back applies only to the outermost stage; inside a silent
    // stage a begin deepens that stage instead of opening a new one.
    void beginStage(quint64 count, qint64 holdBackMs = 0);
    void beginStageWithRecord(const WeightRecord& weights, qint64 holdBackMs = 0);
    void beginSilentStage(qint64 holdBackMs = 0);
    void setValue(quint64 position);
    void advance(quint64 steps);
    void endStage();
    int stageCount() const { return int(m_stages.size()); }

    void setText(const QString& text);
    void setDetail(const QString& detail);
    const QString& text() const { return m_text; }
    const QString& detail() const { return m_detail; }
    // While set, no text callback is made; the texts are still stored.
    void setTextSuppressed(bool suppressed);

    // Only with exactly one stage open: restarts the hold-back at the current time.
    void restartHoldBack(qint64 holdBackMs);
    bool isHoldingBack() const;

    void setCancelFlag(CancelFlag flag);
    const CancelFlag& cancelFlag() const { return m_cancel; }
    void cancel();
    void resetCancel();
    bool isCancelled() const;

    void setClock(Clock clock);

private:
    struct Stage
    {
        quint64 position = 0;
        quint64 count = 0;
        std::vector<qint64> weights;
        std::vector<qint64> offsets;
        qint64 total = 0;
        unsigned silentDepth = 0;
    };

    void openStage(Stage stage, qint64 holdBackMs);
    void startHoldBack(qint64 holdBackMs);
    void report();
    void sendTexts();
    void fold(qint64& value, qint64& maximum) const;

    ProgressCallback m_progress = nullptr;
    TextCallback m_textCallback = nullptr;
    void* m_userData = nullptr;
    std::vector<Stage> m_stages;
    QString m_text;
    QString m_detail;
    bool m_textSuppressed = false;
    TimePoint m_holdBackStart;
    qint64 m_holdBackMs = 0;
    bool m_textPending = false;
    CancelFlag m_cancel;
    Clock m_clock;
};

// Runs the steps in order as one stage of the handler (when one is given), advancing by one
// after each; the stage is closed after the last step and also when a step throws.
void runProgressSteps(ProgressHandler* handler, const std::vector<std::function<void()>>& steps);
