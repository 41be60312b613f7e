// Which suggestions for next steps (each named by a QUuid) the user dismissed and which are
// done, per project. The suggestion library reads both lists; the set-suggestion-ignored and
// mark-suggestion-as-done commands change them. A persisted view state under object id 13 of
// typed array 35.
//
// Stored as the two id vectors (block 6 each), with no version gate.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QUuid>

#include <vector>

class OnboardingState : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 517; }
    static constexpr Archive::ObjectId singletonId = 13;

    // Each list holds an id at most once, in the order the ids were added.
    const std::vector<QUuid>& ignoredSuggestions() const { return m_ignoredSuggestions; }
    const std::vector<QUuid>& completedSuggestions() const { return m_completedSuggestions; }

    bool isIgnored(const QUuid& id) const;
    // true appends the id unless it is held; false removes it when held.
    void setIgnored(const QUuid& id, bool ignored);
    bool isCompleted(const QUuid& id) const;
    void setCompleted(const QUuid& id, bool completed);

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    OnboardingState* clone() const override;

private:
    std::vector<QUuid> m_ignoredSuggestions;
    std::vector<QUuid> m_completedSuggestions;
};

template <> inline Archive::ArrayId getArrayIdForType<OnboardingState>()
{
    return 35;
}
