// TovikColourSwatchWidget: the saved-colours panel, a vertically scrolling grid of swatches over
// a tool bar with "Save". It works only through a ColourSwatchDataProvider, so the same panel
// serves the static scene editor and the colour picker popup.
#pragma once

#include "zelkor_core/rgb_data_meta_type.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QCoreApplication>
#include <QWidget>

class QAction;
class QToolBar;
class ColourSwatchDataProvider;
class SemiScrollArea;
class TovikColourPaletteWidget;

class TovikColourSwatchWidget : public TranslatableWidget<QWidget>
{
    Q_DECLARE_TR_FUNCTIONS(TovikColourSwatchWidget)
public:
    explicit TovikColourSwatchWidget(ColourSwatchDataProvider* provider, QWidget* parent = nullptr);

    void retranslate() override;
    void scrollToTop();

    TovikColourPaletteWidget* paletteWidget() const { return m_paletteWidget; }
    SemiScrollArea* scrollArea() const { return m_scrollArea; }
    QAction* saveAction() const { return m_saveAction; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void loadIcon();
    void showSavedColour(const RGBData& colour);

    ColourSwatchDataProvider* m_provider;
    TovikColourPaletteWidget* m_paletteWidget;
    SemiScrollArea* m_scrollArea;
    QAction* m_saveAction;
    QToolBar* m_toolBar;
};
