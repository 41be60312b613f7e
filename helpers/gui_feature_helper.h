// "Configure Project Features": the guided dialog in which the user switches the project's
// optional features. One page, Finish only, no undo scope of its own: every switch is already
// an undo step on the application's stack, so finishing only closes it.
#pragma once

#include "widgets/util/helper/helper_widget.h"

class GuiFeaturesHelperPage;
class TovikAppEngine;

class GuiFeatureHelper : public HelperWidget
{
    Q_OBJECT

public:
    static constexpr HelperPageId featuresPageId = 0;

    GuiFeatureHelper(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~GuiFeatureHelper() override;

    void retranslate() override;

    GuiFeaturesHelperPage* featuresPage() const { return m_page; }

private:
    GuiFeaturesHelperPage* m_page;
};
