// The walkthrough step "Click Scenes.": the painter panel's Scenes card, complete when the
// scene library is shown. Closing the panel first ends the walkthrough while the scene painter
// (member 83) has no scene type; the painter is asked through its meta-object ("sceneType", an
// int, 255 for none), and without a painter the type is none.
#pragma once

#include "appengine/walkthrough/show_painter_library.h"

class ShowSceneLibrary : public ShowPainterLibrary
{
    Q_OBJECT

public:
    explicit ShowSceneLibrary(TovikAppEngine& engine, QObject* parent = nullptr);
    ~ShowSceneLibrary() override;

    QString title() const override;

protected:
    void onPainterHidden() override;
};
