// Complete once the project holds a Static, Dynamic or Timeline scene. The first count walks the
// committed scenes; later commits adjust it by the added and removed scenes of those types
// (a changed scene, also one whose type changed, is not counted).
#pragma once

#include "helpers/suggestion.h"

#include "archive/array_transponder.h"

#include <cstdint>
#include <memory>

class AddSceneSuggestion : public Suggestion
{
    Q_OBJECT

public:
    AddSceneSuggestion();
    ~AddSceneSuggestion() override;

    const QUuid& id() const override;
    QString title() const override;
    QString description() const override;
    bool isComplete() const override;
    QUuid walkthroughId() const override;

private:
    void onScenesChanged(const Archive::ArrayChangeSignal& signal);

    std::unique_ptr<Archive::ArrayTransponder> m_transponder;
    std::int64_t m_count = 0;
};
