// ColourChaseEditor: the strip that edits the step colours of a colour chase. Each step has a
// small colour button above a colour bar; a click on a button asks the subclass to open a colour
// picker for that step. Unset colours are drawn as a grey checkerboard.
#pragma once

#include "zelkor_core/checker_brush.h"
#include "zelkor_core/rgb_data_meta_type.h"
#include "zelkor_widgets/popover_widget.h"

#include <QWidget>

#include <vector>

class ColourButton;

class ColourChaseEditor : public QWidget
{
    Q_OBJECT
public:
    // The most steps the editor holds; larger counts are cut to it.
    static constexpr unsigned maximumStepCount = 1024;

    explicit ColourChaseEditor(QWidget* parent = nullptr);

    // The step's colour; the unset default for a step past the end.
    RGBData stepColour(unsigned step) const;
    // count colours: the steps in order, then the last step's colour repeated; with no steps,
    // count unset defaults.
    std::vector<RGBData> colours(unsigned count) const;

    QSize minimumSizeHint() const override;

signals:
    void colourChanged(unsigned step, RGBData colour);

public slots:
    void setStepCount(unsigned count);
    void setStepColour(unsigned step, RGBData colour);

protected:
    // Opens a colour picker for the step next to its button and returns the popover's handle.
    virtual PopoverWidget::Handle createColourPicker(unsigned step, ColourButton& button) = 0;
    // Shows the colour in the picker of the popover opened last for the step being set.
    virtual void updateColourPicker(PopoverWidget::Handle popover, RGBData colour) = 0;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // The flag the subclass hands to the picker it opens; true at construction.
    bool pickerOption() const { return m_pickerOption; }
    void setPickerOption(bool on) { m_pickerOption = on; }

private slots:
    void onStepButtonClicked();

private:
    struct Step
    {
        RGBData colour;
        ColourButton* button = nullptr;
    };

    ColourButton* makeStepButton(const RGBData& colour);
    void layOutButtons();

    bool m_pickerOption = true;
    std::vector<Step> m_steps;
    PopoverWidget::Handle m_popover;
    unsigned m_pickerStep = 0;
    CheckerBrush m_checker{4};
};
