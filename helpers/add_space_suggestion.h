// Complete once the project holds two spaces or more (a new project has one default space):
// the space array's count is watched, and completeChanged is announced only when completeness
// itself changes.
#pragma once

#include "helpers/suggestion.h"

#include "archive/array_transponder.h"

#include <cstdint>
#include <memory>

class AddSpaceSuggestion : public Suggestion
{
    Q_OBJECT

public:
    AddSpaceSuggestion();
    ~AddSpaceSuggestion() override;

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
