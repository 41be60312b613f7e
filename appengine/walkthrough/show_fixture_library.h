// The walkthrough step "Click Fixtures.": the painter panel's Fixtures card, complete when the
// fixture library is shown. Closing the panel first ends the walkthrough unless the fixture
// painter (member 32) is placing something; the painter is asked through its meta-object
// ("hasPolicy"), and without a painter nothing is placed.
#pragma once

#include "appengine/walkthrough/show_painter_library.h"

class ShowFixtureLibrary : public ShowPainterLibrary
{
    Q_OBJECT

public:
    explicit ShowFixtureLibrary(TovikAppEngine& engine, QObject* parent = nullptr);
    ~ShowFixtureLibrary() override;

    QString title() const override;

protected:
    void onPainterHidden() override;
};
