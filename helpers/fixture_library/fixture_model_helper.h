// "Configure the fixture library": the helper in which the user chooses the fixture types of the
// open project. Finish turns the changes into one undoable command; Cancel applies nothing.
#pragma once

#include "widgets/util/helper/helper_widget.h"

class FixtureModelHelperModule;
class TovikAppEngine;

class FixtureModelHelper : public HelperWidget
{
    Q_OBJECT

public:
    FixtureModelHelper(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~FixtureModelHelper() override;

    void retranslate() override;

    FixtureModelHelperModule* module() const { return m_module; }

protected:
    // Pushes the additions and removals as one command; a refused push keeps the helper open.
    bool canFinish() override;

private:
    TovikAppEngine& m_engine;
    FixtureModelHelperModule* m_module;
};
