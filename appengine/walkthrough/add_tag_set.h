// "Add a tag set": the add button of the tag helper's list of tag sets; adding completes it.
#pragma once

#include "appengine/walkthrough/action_button_step.h"

class TovikAppEngine;

class AddTagSet : public ActionButtonStep
{
    Q_OBJECT

public:
    explicit AddTagSet(TovikAppEngine& engine, QObject* parent = nullptr);
    ~AddTagSet() override;

    QString title() const override;
};
