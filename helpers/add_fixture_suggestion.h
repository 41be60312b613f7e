// Complete once the project holds a fixture: the fixture array's count is watched; every
// change of the count announces completeChanged again (3 to 4 fixtures announces true again).
#pragma once

#include "helpers/suggestion.h"

#include "archive/array_transponder.h"

#include <cstdint>
#include <memory>

class AddFixtureSuggestion : public Suggestion
{
    Q_OBJECT

public:
    AddFixtureSuggestion();
    ~AddFixtureSuggestion() override;

    const QUuid& id() const override;
    QString title() const override;
    QString description() const override;
    bool isComplete() const override;
    QUuid walkthroughId() const override;

private:
    void recount();

    std::unique_ptr<Archive::ArrayTransponder> m_transponder;
    std::uint32_t m_count = 0;
};
