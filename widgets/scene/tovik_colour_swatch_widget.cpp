#include "widgets/scene/tovik_colour_swatch_widget.h"

#include "widgets/scene/colour_swatch_button.h"
#include "widgets/scene/colour_swatch_data_provider.h"
#include "widgets/scene/tovik_colour_palette_widget.h"

#include "widgets/theme_icons.h"

#include "appengine/style_hooks.h"

#include "zelkor_widgets/semi_scroll_area.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QScrollBar>
#include <QToolBar>

TovikColourSwatchWidget::TovikColourSwatchWidget(ColourSwatchDataProvider* provider,
                                                 QWidget* parent)
    : TranslatableWidget<QWidget>(parent), m_provider(provider),
      m_paletteWidget(new TovikColourPaletteWidget), m_scrollArea(new SemiScrollArea(Qt::Vertical)),
      m_saveAction(new QAction(this)), m_toolBar(new QToolBar)
{
    m_scrollArea->setFrameStyle(0);
    m_scrollArea->setWidget(m_paletteWidget);
    m_scrollArea->setFillViewport(true);
    QPalette transparent = m_scrollArea->palette();
    transparent.setBrush(QPalette::All, QPalette::Window, Qt::transparent);
    m_scrollArea->setPalette(transparent);

    loadIcon();
    m_toolBar->addAction(m_saveAction);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollArea, 1);
    layout->addWidget(m_toolBar, 0);

    m_paletteWidget->setPalette(m_provider->palette());
    connect(m_provider, &ColourSwatchDataProvider::colourChanged, this,
            [this] { m_saveAction->setEnabled(m_provider->canSaveColour()); });
    connect(m_saveAction, &QAction::triggered, m_provider, &ColourSwatchDataProvider::saveColour);
    connect(m_paletteWidget, &TovikColourPaletteWidget::colourClicked, m_provider,
            &ColourSwatchDataProvider::applyColour);
    connect(m_paletteWidget, &TovikColourPaletteWidget::deleteColourRequested, m_provider,
            &ColourSwatchDataProvider::removeColour);
    // Queued: the palette rebuilds its swatches on the save first.
    connect(m_provider, &ColourSwatchDataProvider::colourSavedToPalette, this,
            &TovikColourSwatchWidget::showSavedColour, Qt::QueuedConnection);
}

void TovikColourSwatchWidget::retranslate()
{
    StyleHooks::setActionText(m_saveAction, tr("Save"),
                              tr("Save the current colour to the swatch"));
}

void TovikColourSwatchWidget::scrollToTop()
{
    QScrollBar* bar = m_scrollArea->verticalScrollBar();
    bar->setValue(bar->minimum());
}

void TovikColourSwatchWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        loadIcon();
    TranslatableWidget<QWidget>::changeEvent(event);
}

void TovikColourSwatchWidget::loadIcon()
{
    m_saveAction->setIcon(
        createThemeIcon(u"add", {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}}));
}

void TovikColourSwatchWidget::showSavedColour(const RGBData& colour)
{
    if (ColourSwatchButton* swatch = m_paletteWidget->buttonForColour(colour)) {
        m_scrollArea->ensureWidgetVisible(swatch, -1);
        swatch->setFocus(Qt::OtherFocusReason);
    }
}
