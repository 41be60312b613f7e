// Complete once the project holds a scheduling event: the event array's count is watched, and
// every change of the count announces completeChanged again. The description names tag
// activations only while the Tags feature was shown when the suggestion was made (the list is
// rebuilt when that feature changes).
#pragma once

#include "helpers/suggestion.h"

#include "archive/array_transponder.h"

#include <cstdint>
#include <memory>

class GuiFeaturesManager;

class ScheduleEventSuggestion : public Suggestion
{
    Q_OBJECT

public:
    explicit ScheduleEventSuggestion(GuiFeaturesManager& features);
    ~ScheduleEventSuggestion() override;

    const QUuid& id() const override;
    QString title() const override;
    QString description() const override;
    bool isComplete() const override;
    QUuid walkthroughId() const override;

private:
    void recount();

    std::unique_ptr<Archive::ArrayTransponder> m_transponder;
    std::uint32_t m_count = 0;
    bool m_tagsShown = true;
};
