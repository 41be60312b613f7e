// The live feedback of the plan: one `FeedbackElement` per fixture element of the project. The
// playback engine calls `onFunctionChanged` on its own thread whenever a function's output
// changes; every 66 ms the main thread steps the strobes and, when anything changed, emits
// `feedbackChanged` so that the canvas's fixtures pull their new colours. The application engine
// holds the one instance (member 90) and starts and stops it with the project.
#pragma once

#include "plan/feedback_element.h"

#include <QObject>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Archive {
class ArrayChangeSignal;
}

class PlanFeedback : public QObject
{
    Q_OBJECT

public:
    static constexpr std::uint32_t elementLimit = 2000;
    static constexpr int timerInterval = 66;

    explicit PlanFeedback(QObject* parent = nullptr);
    ~PlanFeedback() override;

    // Rebuilds the table from the project's fixtures, installs the engine's change hook and
    // starts the timer.
    void activate(int dbId = 0);
    // Stops the timer and the hook; the table keeps its elements until the next activation.
    void deactivate();
    // A committed change of the fixture-element array.
    void update(const Archive::ArrayChangeSignal& signal);

    FeedbackElement* element(std::uint32_t id) const;
    bool isActive() const { return m_timerId != 0; }
    // Elements replaced or removed but not yet deleted.
    std::size_t retiredCount() const { return m_retired.size(); }
    const FeedbackAnimationSet& animations() const { return m_animations; }

    // The engine's change hook (playback thread).
    static void onFunctionChanged(std::int32_t elementId, std::uint32_t function, void* context);

signals:
    void feedbackChanged();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    std::unique_ptr<FeedbackElement> createElement(std::uint32_t elementId, int dbId);
    void deleteRetired();
    void clearTable();

    std::array<std::atomic<FeedbackElement*>, elementLimit> m_elements;
    std::vector<std::unique_ptr<FeedbackElement>> m_retired;
    FeedbackAnimationSet m_animations;
    int m_timerId = 0;
    std::atomic<std::uint32_t> m_pending{0};
};
