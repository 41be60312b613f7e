// ColourPicker: edits one colour, or shows the shared components of several selected colours and
// lets the user set some of them. Three views: a hue-saturation wheel with vertical sliders, rows
// of RGB or CMY sliders with hue, saturation and intensity, and the palette library. Components
// the picker cannot state stay invalid in the colour it reports.
#pragma once

#include "zelkor_core/rgb_data_meta_type.h"
#include "zelkor_widgets/input/colour_slider.h"

#include <QWidget>

#include <array>
#include <vector>

class QAction;
class QActionGroup;
class QLabel;
class QPropertyAnimation;
class QStackedWidget;
class QToolButton;
class ColourLabel;
class ColourPaletteLibraryWidget;
class ColourSpinBox;
class HSPicker;
class HSPickerOverlay;
class MultipleHSOverlay;

class ColourPicker : public QWidget
{
    Q_OBJECT
public:
    enum View { HueSaturation = 0, Sliders = 1, Palette = 2 };
    Q_ENUM(View)
    enum ColourModel { CMY = 0, RGB = 1 };
    Q_ENUM(ColourModel)
    enum Option { ShowAlpha = 1, ShowTemperature = 2 };
    Q_DECLARE_FLAGS(Options, Option)

    explicit ColourPicker(QWidget* parent = nullptr);
    // Its children may still signal while ~QWidget deletes them (an edit finished as the focus
    // leaves): cut from them first.
    ~ColourPicker() override;

    RGBData colour() const { return m_colour; }
    View view() const { return m_view; }
    ColourModel colourModel() const { return m_colourModel; }
    Options options() const { return m_options; }
    bool hasPalettes() const { return m_hasPalettes; }

    void setOption(Options bits, bool on);
    QWidget* chainTabOrder(QWidget* before, QWidget* after);
    void addHSOverlay(HSPickerOverlay* overlay);

signals:
    void colourChanged(RGBData colour);
    void colourModelChanged(ColourPicker::ColourModel colourModel);
    void viewChanged(ColourPicker::View view);

public slots:
    void setColour(RGBData colour);
    void setColours(std::vector<RGBData> colours);
    void setColourModel(ColourPicker::ColourModel colourModel);
    void setView(ColourPicker::View view);
    void onModeActionTriggered(QAction* action);
    void handleLevelChange(ColourSlider::Component component, float level);
    void handleSpinBox(ColourSlider::Component component, int value);
    void handleColourPicker(uint hue, uint saturation);
    void handlePalette(RGBData colour);
    void saveColourToPalette();
    void setPaletteEditEnabled(bool enabled);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Working component slots, in refresh order.
    enum Slot { R = 0, G, B, H, S, I, T, A, SlotCount };

    void activateMode(int mode);
    void refreshWidgets(quint32 bits);
    void commitComponents();
    void updatePaletteControls();
    void flyToPalette();
    void rgbToHsi();
    void hsiToRgb();
    void setSpin(ColourSpinBox* box, float value, float scale, bool hue);
    quint32 refreshSetForOptions() const;
    bool blank(int slot) const;

    RGBData m_colour;
    std::array<float, SlotCount> m_w{};
    // Both set by the constructor's first mode activation; m_mode -1 marks that none ran yet.
    View m_view = HueSaturation;
    int m_mode = -1;
    ColourModel m_colourModel = RGB;
    bool m_hasPalettes = false;
    Options m_options;

    std::array<QLabel*, SlotCount> m_labels{};
    std::array<ColourSlider*, SlotCount> m_sliders{};
    std::array<ColourSpinBox*, SlotCount> m_spinBoxes{};
    HSPicker* m_wheel = nullptr;
    MultipleHSOverlay* m_overlay = nullptr;
    ColourSlider* m_intensityVertical = nullptr;
    ColourSlider* m_temperatureVertical = nullptr;
    ColourSlider* m_alphaVertical = nullptr;
    QActionGroup* m_modeGroup = nullptr;
    QAction* m_hsAction = nullptr;
    QAction* m_rgbAction = nullptr;
    QAction* m_cmyAction = nullptr;
    QAction* m_paletteAction = nullptr;
    QAction* m_saveAction = nullptr;
    QAction* m_editAction = nullptr;
    QToolButton* m_pickerButton = nullptr;
    QToolButton* m_slidersButton = nullptr;
    QToolButton* m_palettesButton = nullptr;
    QToolButton* m_saveButton = nullptr;
    QToolButton* m_editButton = nullptr;
    ColourLabel* m_preview = nullptr;
    QStackedWidget* m_pages = nullptr;
    ColourPaletteLibraryWidget* m_library = nullptr;
    ColourLabel* m_flyingLabel = nullptr;
    QPropertyAnimation* m_flyAnimation = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ColourPicker::Options)
