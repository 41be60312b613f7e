// Complete once the patch cache holds a patch record; completeChanged is announced only when
// that answer changes, not on every patch change.
#pragma once

#include "helpers/suggestion.h"

class PatchCache;

class PatchFixtureSuggestion : public Suggestion
{
    Q_OBJECT

public:
    explicit PatchFixtureSuggestion(PatchCache& patchCache);
    ~PatchFixtureSuggestion() override;

    const QUuid& id() const override;
    QString title() const override;
    QString description() const override;
    bool isComplete() const override;
    QUuid walkthroughId() const override;

private:
    void onPatchChanged();

    PatchCache& m_patchCache;
    bool m_patched = false;
};
