// "Add a tag set": open the tag helper from the control page; its showing completes the step.
#pragma once

#include "appengine/walkthrough/open_helper_step.h"

class OpenConfigureTagsHelper : public OpenHelperStep
{
    Q_OBJECT

public:
    explicit OpenConfigureTagsHelper(TovikAppEngine& engine, QObject* parent = nullptr);
    ~OpenConfigureTagsHelper() override;

    QString title() const override;
};
