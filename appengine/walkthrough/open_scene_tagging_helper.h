// "Tag scenes": open the scene tagging helper from the control page; its showing completes the
// step.
#pragma once

#include "appengine/walkthrough/open_helper_step.h"

class OpenSceneTaggingHelper : public OpenHelperStep
{
    Q_OBJECT

public:
    explicit OpenSceneTaggingHelper(TovikAppEngine& engine, QObject* parent = nullptr);
    ~OpenSceneTaggingHelper() override;

    QString title() const override;
};
