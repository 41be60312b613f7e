// "Add a tag set": set up the new tag set in the tag helper and save it with the page's finish
// button, whose text the explanation names. The helper's next page change completes the step.
// Without a tag helper the step points at nothing and waits.
#pragma once

#include "appengine/walkthrough/targeted_walkthrough_step.h"

class TovikAppEngine;

class ConfigureTagSet : public TargetedWalkthroughStep
{
    Q_OBJECT

public:
    explicit ConfigureTagSet(TovikAppEngine& engine, QObject* parent = nullptr);
    ~ConfigureTagSet() override;

    QString title() const override;
    // The finish button's text is empty once the tag-set page is gone.
    QString text() const override;

private:
    QPointer<QWidget> m_page;
};
