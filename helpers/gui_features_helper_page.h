// The one page of "Configure Project Features": the project's feature switches in a scroll
// area. Every switch the user flips is pushed at once as one "Edit Features" step on the
// application's undo stack; the switches follow the project, also through undo and redo while
// the page shows.
#pragma once

#include "widgets/project/gui_features_widget.h"
#include "widgets/util/helper/helper_page.h"

class QScrollArea;
class TovikAppEngine;

class GuiFeaturesHelperPage : public HelperPage
{
    Q_OBJECT

public:
    GuiFeaturesHelperPage(QWidget* helper, TovikAppEngine& engine);
    ~GuiFeaturesHelperPage() override;

    GuiFeaturesWidget* featuresWidget() const { return m_featuresWidget; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onFeatureStateChanged(GuiFeature feature, GuiFeatures::State state);
    void fitScrollAreaWidth();

    TovikAppEngine& m_engine;
    GuiFeaturesWidget* m_featuresWidget;
    QScrollArea* m_scrollArea = nullptr;
};
