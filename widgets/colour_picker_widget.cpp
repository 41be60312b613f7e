#include "widgets/colour_picker_widget.h"

#include "zelkor_widgets/colour_button.h"
#include "zelkor_widgets/colour_picker.h"
#include "zelkor_widgets/colour_swatch.h"
#include "zelkor_widgets/colour_swatch_widget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QPointer>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QPointer<ColourPickerWidget>& sharedPickerWidget()
{
    static QPointer<ColourPickerWidget> instance;
    return instance;
}

// Widgets must go before the application object: the shared picker is deleted by the
// application's clean-up routines, which run first thing in its destructor.
void deleteSharedPickerWidget()
{
    delete sharedPickerWidget().data();
}

// The recent colours are the active swatch; when none is active, one that lives as long as the
// application becomes it.
ColourSwatch* recentPickerColours()
{
    if (ColourSwatch* active = ColourSwatch::activeSwatch())
        return active;
    auto* swatch = new ColourSwatch(QCoreApplication::instance());
    swatch->activate();
    return swatch;
}

} // namespace

ColourPickerWidget::ColourPickerWidget(QWidget* parent)
    : QWidget(parent), m_picker(new ColourPicker(this)), m_swatches(new ColourSwatchWidget(this))
{
    registerRgbDataMetaTypes();
    m_picker->setMinimumWidth(340);
    m_colour = m_picker->colour();
    setFocusPolicy(Qt::TabFocus);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_picker, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(m_swatches);
    row->addStretch();
    layout->addLayout(row);

    connect(m_picker, &ColourPicker::colourChanged, this,
            &ColourPickerWidget::onPickerColourChanged);
    connect(m_swatches, &ColourSwatchWidget::colourSelected, this,
            &ColourPickerWidget::onSwatchColourSelected);
}

PopoverWidget::Handle ColourPickerWidget::show(ColourButton* anchor, Qt::Edge edge,
                                               ColourCallback colourCallback,
                                               ColourCallback closeCallback, bool showTemperature,
                                               bool showAlpha)
{
    if (!anchor)
        return PopoverWidget::Handle();
    QPointer<ColourPickerWidget>& instance = sharedPickerWidget();
    if (!instance) {
        if (!QCoreApplication::instance())
            return PopoverWidget::Handle();
        instance = new ColourPickerWidget;
        qAddPostRoutine(deleteSharedPickerWidget);
    }
    if (instance->isVisible())
        PopoverWidget::closePopoverContaining(instance);
    instance->m_colourCallback = nullptr;
    instance->m_closeCallback = nullptr;

    instance->setPickerOption(ColourPicker::ShowTemperature, showTemperature);
    instance->setPickerOption(ColourPicker::ShowAlpha, showAlpha);
    instance->setColour(anchor->colour());

    if (!colourCallback) {
        const QPointer<ColourButton> button(anchor);
        colourCallback = [button](const RGBData& colour) {
            if (button)
                button->setColour(colour);
        };
    }
    instance->m_colourCallback = std::move(colourCallback);
    instance->m_closeCallback = std::move(closeCallback);
    return PopoverWidget::showPopover(instance, anchor, anchor->rect(), edge, true);
}

void ColourPickerWidget::setColour(RGBData colour)
{
    if (colour == m_colour)
        return;
    if (m_changed && m_colour.isComplete())
        recentPickerColours()->addColour(m_colour);
    m_changed = false;
    m_colour = colour;
    const QSignalBlocker blocker(m_picker);
    m_picker->setColour(colour);
}

void ColourPickerWidget::setColours(std::vector<RGBData> colours)
{
    m_colour = RGBData();
    m_changed = false;
    const QSignalBlocker blocker(m_picker);
    m_picker->setColours(std::move(colours));
}

void ColourPickerWidget::setPickerOption(int option, bool on)
{
    {
        const QSignalBlocker blocker(m_picker);
        m_picker->setOption(ColourPicker::Options(option), on);
    }
    // A control row that was hidden reset its level to full: the colour shown changed, though
    // not by the user.
    if (m_colour.isComplete() && m_picker->colour() != m_colour) {
        m_colour = m_picker->colour();
        reportColour();
    }
}

QWidget* ColourPickerWidget::setTabOrder(QWidget* first, QWidget* next)
{
    QWidget* previous = m_picker->chainTabOrder(first, nullptr);
    for (int i = 0; i < m_swatches->count(); ++i) {
        QWidget::setTabOrder(previous, m_swatches->widgetAt(i));
        previous = m_swatches->widgetAt(i);
    }
    if (!next)
        return previous;
    QWidget::setTabOrder(previous, next);
    return next;
}

void ColourPickerWidget::onPickerColourChanged(RGBData colour)
{
    m_colour = colour;
    m_changed = true;
    reportColour();
}

void ColourPickerWidget::onSwatchColourSelected(RGBData colour)
{
    m_colour = colour;
    {
        const QSignalBlocker blocker(m_picker);
        m_picker->setColour(colour);
    }
    reportColour();
}

void ColourPickerWidget::reportColour()
{
    const RGBData colour = m_colour;
    if (m_colourCallback && !signalsBlocked())
        m_colourCallback(colour);
    emit colourChanged(colour);
}

void ColourPickerWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shown again by the window system after a minimise: the same showing goes on.
    if (event->spontaneous())
        return;
    m_shown = true;
    m_swatches->setSwatch(recentPickerColours());
    m_swatches->onSwatchChanged();
}

void ColourPickerWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous() || !m_shown)
        return;
    m_shown = false;
    // Closed while showing several different colours and none was chosen: there is no colour
    // to report, and reporting the unset default would overwrite them all.
    if (!m_colour.isComplete())
        return;
    if (m_changed)
        recentPickerColours()->addColour(m_colour);
    m_changed = false;
    if (m_closeCallback) {
        const ColourCallback callback = m_closeCallback;
        callback(m_colour);
    }
}
