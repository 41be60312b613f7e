// Complete once some scene is linked to a tag: the total of tag-to-scene links the usage
// tracker records, counted again after every commit of the scene array.
#pragma once

#include "helpers/suggestion.h"

#include "archive/array_transponder.h"

#include <cstdint>
#include <memory>

class TagSceneSuggestion : public Suggestion
{
    Q_OBJECT

public:
    TagSceneSuggestion();
    ~TagSceneSuggestion() override;

    const QUuid& id() const override;
    QString title() const override;
    QString description() const override;
    bool isComplete() const override;
    QUuid walkthroughId() const override;

private:
    void recount();

    std::unique_ptr<Archive::ArrayTransponder> m_transponder;
    std::uint64_t m_count = 0;
};
