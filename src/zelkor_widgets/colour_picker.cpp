#include "zelkor_widgets/colour_picker.h"

#include "zelkor_core/colour_conversion.h"
#include "zelkor_core/painting_helpers.h"
#include "zelkor_widgets/colour_label.h"
#include "zelkor_widgets/colour_palette.h"
#include "zelkor_widgets/colour_palette_library_widget.h"
#include "zelkor_widgets/colour_palette_model.h"
#include "zelkor_widgets/colour_value.h"
#include "zelkor_widgets/hs_picker.h"
#include "zelkor_widgets/input/colour_spin_box.h"
#include "zelkor_widgets/kit_resources.h"
#include "zelkor_widgets/kit_utilities.h"
#include "zelkor_widgets/multiple_hs_overlay.h"

#include <QAction>
#include <QActionGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPropertyAnimation>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

constexpr float blankComponent = std::numeric_limits<float>::infinity();

constexpr quint32 refreshBit(int n)
{
    return quint32(1) << n;
}

constexpr quint32 refreshBits(int first, int last)
{
    quint32 bits = 0;
    for (int n = first; n <= last; ++n)
        bits |= refreshBit(n);
    return bits;
}

constexpr quint32 refreshAll =
    refreshBits(0, 5) | refreshBits(8, 13) | refreshBit(16) | refreshBit(17);
constexpr quint32 refreshTemperature = refreshBit(6) | refreshBit(14) | refreshBit(18);
constexpr quint32 refreshAlpha = refreshBit(7) | refreshBit(15) | refreshBit(19);
constexpr quint32 refreshWheel = refreshBit(16);

// Halves go up; a value within float noise below a half counts as the half, so that a
// component such as 17/102 (computed as 0.16666663) shows 43 like the exact 42.5 would.
int roundComponent(float value)
{
    return int(std::floor(double(value) + 0.5 + 1e-4));
}

// Whole units of a scaled component, cut off like an int cast; a value within float noise below
// a whole unit counts as that unit, so that hue 113 / 360 turns back into 113 degrees, not 112.
int truncateComponent(float value)
{
    return int(std::floor(double(value) + 1e-4));
}

std::uint8_t componentByte(float component)
{
    return std::uint8_t(std::min(255, roundComponent(component * 255.0f)));
}

} // namespace

ColourPicker::ColourPicker(QWidget* parent) : QWidget(parent)
{
    registerRgbDataMetaTypes();
    registerKitResources();
    qRegisterMetaType<ColourSlider::Component>("ColourSlider::Component");
    qRegisterMetaType<ColourPicker::View>("ColourPicker::View");
    qRegisterMetaType<ColourPicker::ColourModel>("ColourPicker::ColourModel");
    m_w.fill(blankComponent);

    static const ColourSlider::Component components[SlotCount] = {
        ColourSlider::Red,         ColourSlider::Green,      ColourSlider::Blue,
        ColourSlider::Hue,         ColourSlider::Saturation, ColourSlider::Intensity,
        ColourSlider::Temperature, ColourSlider::Alpha};
    static const char* const sliderNames[SlotCount] = {
        "redSlider",        "greenSlider",     "blueSlider",        "hueSlider",
        "saturationSlider", "intensitySlider", "temperatureslider", "alphaSlider"};
    static const char* const spinBoxNames[SlotCount] = {
        "redSpinBox",        "greenSpinBox",     "blueSpinBox",        "hueSpinBox",
        "saturationSpinBox", "intensitySpinBox", "temperatureSpinBox", "alphaSpinBox"};
    const QString labelTexts[SlotCount] = {
        tr("R", "Red abbreviation"),         tr("G", "Green abbreviation"),
        tr("B", "Blue abbreviation"),        tr("H", "Hue abbreviation"),
        tr("S", "Saturation abbreviation"),  tr("I", "Intensity abbreviation"),
        tr("T", "Temperature abbreviation"), tr("A", "Alpha abbreviation")};

    const QGradientStops temperatureStops = {
        {0.0, QColor(255, 128, 0)}, {0.5, QColor(Qt::white)}, {1.0, QColor(0, 128, 255)}};

    auto* page = new QWidget();
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    static const int rows[SlotCount] = {0, 1, 2, 4, 5, 6, 8, 9};
    for (int i = 0; i < SlotCount; ++i) {
        m_labels[size_t(i)] = new QLabel(labelTexts[i], page);
        m_labels[size_t(i)]->setAlignment(Qt::AlignCenter);
        auto* slider = new ColourSlider(components[i], Qt::Horizontal, page);
        slider->setObjectName(QLatin1String(sliderNames[i]));
        m_sliders[size_t(i)] = slider;
        auto* box = new ColourSpinBox(components[i], page);
        box->setObjectName(QLatin1String(spinBoxNames[i]));
        m_spinBoxes[size_t(i)] = box;
        grid->addWidget(m_labels[size_t(i)], rows[i], 0);
        grid->addWidget(slider, rows[i], 1);
        grid->addWidget(box, rows[i], 2);
        connect(slider, qOverload<ColourSlider::Component, float>(&ColourSlider::levelChanged),
                this, &ColourPicker::handleLevelChange);
        connect(box, &ColourSpinBox::colourChanged, this, &ColourPicker::handleSpinBox);
    }
    m_sliders[T]->setGradientStops(temperatureStops);
    grid->setRowStretch(10, 1);
    // "I" is the colour's own intensity, not the intensity a fixture is dimmed to.
    const QString intensityTip =
        tr("Intensity of the colour: the brightest of its red, green and blue");
    for (QWidget* widget : {static_cast<QWidget*>(m_labels[I]), static_cast<QWidget*>(m_sliders[I]),
                            static_cast<QWidget*>(m_spinBoxes[I])})
        widget->setToolTip(intensityTip);

    m_wheel = new HSPicker(page);
    m_wheel->setObjectName(QStringLiteral("hsPicker"));
    m_overlay = new MultipleHSOverlay(this);
    m_wheel->addOverlay(m_overlay);
    connect(m_wheel, &HSPicker::colourSelectInProgress, this, &ColourPicker::handleColourPicker);
    grid->addWidget(m_wheel, 0, 3, 11, 1);

    m_intensityVertical = new ColourSlider(ColourSlider::Intensity, Qt::Vertical, page);
    m_intensityVertical->setObjectName(QStringLiteral("intensityVerticalSlider"));
    m_intensityVertical->setToolTip(intensityTip);
    m_temperatureVertical = new ColourSlider(ColourSlider::Temperature, Qt::Vertical, page);
    m_temperatureVertical->setObjectName(QStringLiteral("temperatureVerticalSlider"));
    m_temperatureVertical->setGradientStops(temperatureStops);
    m_alphaVertical = new ColourSlider(ColourSlider::Alpha, Qt::Vertical, page);
    m_alphaVertical->setObjectName(QStringLiteral("alphaVerticalSlider"));
    int column = 4;
    for (ColourSlider* slider : {m_intensityVertical, m_temperatureVertical, m_alphaVertical}) {
        grid->addWidget(slider, 0, column++, 11, 1);
        connect(slider, qOverload<ColourSlider::Component, float>(&ColourSlider::levelChanged),
                this, &ColourPicker::handleLevelChange);
    }

    m_library = new ColourPaletteLibraryWidget();
    connect(m_library, &ColourPaletteLibraryWidget::colourSelected, this,
            &ColourPicker::handlePalette);
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(page);
    m_pages->addWidget(m_library);

    m_modeGroup = new QActionGroup(this);
    m_modeGroup->setExclusive(true);
    const auto makeMode = [this](const QString& text, int data, const char* icon,
                                 const char* name) {
        auto* action = new QAction(text, this);
        action->setCheckable(true);
        action->setData(data);
        action->setIcon(QIcon(QStringLiteral("zelkor:/zelkor_widgets/icons/colour_picker/") +
                              QLatin1String(icon)));
        action->setObjectName(QLatin1String(name));
        m_modeGroup->addAction(action);
        return action;
    };
    m_hsAction = makeMode(tr("HSI"), 0, "hs_picker.svg", "hsAction");
    m_rgbAction = makeMode(tr("RGB"), 1, "rgb_sliders.svg", "rgbAction");
    m_cmyAction = makeMode(tr("CMY"), 2, "cmy_sliders.svg", "cmyAction");
    m_paletteAction = makeMode(tr("Palette"), 3, "palettes.svg", "paletteAction");
    connect(m_modeGroup, &QActionGroup::triggered, this, &ColourPicker::onModeActionTriggered);

    m_pickerButton = new QToolButton(this);
    m_pickerButton->setObjectName(QStringLiteral("pickerButton"));
    m_pickerButton->setDefaultAction(m_hsAction);
    m_slidersButton = new QToolButton(this);
    m_slidersButton->setObjectName(QStringLiteral("slidersButton"));
    auto* slidersMenu = new QMenu(m_slidersButton);
    slidersMenu->addAction(m_rgbAction);
    slidersMenu->addAction(m_cmyAction);
    m_slidersButton->setMenu(slidersMenu);
    m_slidersButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_slidersButton->setDefaultAction(m_rgbAction);
    m_palettesButton = new QToolButton(this);
    m_palettesButton->setObjectName(QStringLiteral("palettesButton"));
    m_palettesButton->setDefaultAction(m_paletteAction);

    m_saveAction = new QAction(tr("Save"), this);
    m_saveAction->setToolTip(tr("Save to palette"));
    m_saveAction->setEnabled(false);
    connect(m_saveAction, &QAction::triggered, this, &ColourPicker::saveColourToPalette);
    m_saveButton = new QToolButton(this);
    m_saveButton->setDefaultAction(m_saveAction);
    m_editAction = new QAction(tr("Edit"), this);
    m_editAction->setToolTip(tr("Edit palette"));
    m_editAction->setCheckable(true);
    connect(m_editAction, &QAction::toggled, this, &ColourPicker::setPaletteEditEnabled);
    m_editButton = new QToolButton(this);
    m_editButton->setDefaultAction(m_editAction);

    m_preview = new ColourLabel(this);
    m_preview->setFixedSize(scaledPixels(40), scaledPixels(40));

    auto* rightColumn = new QVBoxLayout();
    rightColumn->setSpacing(4);
    rightColumn->addWidget(m_pickerButton);
    rightColumn->addWidget(m_slidersButton);
    rightColumn->addWidget(m_palettesButton);
    rightColumn->addStretch(1);
    rightColumn->addWidget(m_saveButton);
    rightColumn->addWidget(m_editButton);
    rightColumn->addWidget(m_preview);

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(4);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages, 1);
    layout->addLayout(rightColumn);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);

    for (int i : {int(T), int(A)}) {
        m_labels[size_t(i)]->hide();
        m_sliders[size_t(i)]->hide();
        m_spinBoxes[size_t(i)]->hide();
    }
    m_temperatureVertical->hide();
    m_alphaVertical->hide();

    ColourPaletteModel* model = ColourPalette::model();
    connect(model, &QAbstractItemModel::rowsInserted, this, &ColourPicker::updatePaletteControls);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ColourPicker::updatePaletteControls);
    connect(model, &QAbstractItemModel::modelReset, this, &ColourPicker::updatePaletteControls);
    m_hasPalettes = model->rowCount() > 0;
    m_palettesButton->setVisible(m_hasPalettes);

    setColour(RGBData::fromRgb(0, 0, 0));
    m_hsAction->trigger();
}

ColourPicker::~ColourPicker()
{
    disconnectDescendants(this);
}

bool ColourPicker::blank(int slot) const
{
    return std::isinf(m_w[size_t(slot)]);
}

void ColourPicker::rgbToHsi()
{
    rgbToHsvF(m_w[R], m_w[G], m_w[B], &m_w[H], &m_w[S], &m_w[I]);
}

void ColourPicker::hsiToRgb()
{
    hsvToRgbF(m_w[H], m_w[S], m_w[I], &m_w[R], &m_w[G], &m_w[B]);
}

quint32 ColourPicker::refreshSetForOptions() const
{
    return m_options.testFlag(ShowTemperature) ? refreshAll | refreshTemperature : refreshAll;
}

void ColourPicker::setSpin(ColourSpinBox* box, float value, float scale, bool hue)
{
    const QSignalBlocker blocker(box);
    if (std::isinf(value)) {
        if (!hue)
            box->setComponentValue(0);
        box->clear();
        return;
    }
    const int shown = hue ? roundComponent(value * 360.0f) % 360 : roundComponent(value * scale);
    box->setComponentValue(shown);
}

void ColourPicker::refreshWidgets(quint32 bits)
{
    const bool cmy = m_colourModel == CMY;
    const auto setSlider = [](ColourSlider* slider, float value) {
        if (std::isinf(value))
            slider->clearLevel();
        else
            slider->setLevel(value);
    };
    for (int i = 0; i < 3; ++i) {
        const float value = m_w[size_t(i)];
        if (bits & refreshBit(i))
            setSlider(m_sliders[size_t(i)], cmy && !std::isinf(value) ? 1.0f - value : value);
        if (bits & refreshBit(8 + i))
            setSpin(m_spinBoxes[size_t(i)], cmy && !std::isinf(value) ? 1.0f - value : value,
                    255.0f, false);
    }
    for (int i = 3; i < SlotCount; ++i) {
        if (bits & refreshBit(i))
            setSlider(m_sliders[size_t(i)], m_w[size_t(i)]);
        if (bits & refreshBit(8 + i))
            setSpin(m_spinBoxes[size_t(i)], m_w[size_t(i)], 255.0f, i == H);
    }
    if (bits & refreshWheel) {
        constexpr std::uint8_t rgbBits = RGBData::RedBit | RGBData::GreenBit | RGBData::BlueBit;
        if ((m_colour.mask & rgbBits) != rgbBits || blank(H) || blank(S))
            m_wheel->clearMarker();
        else
            m_wheel->setHueSaturation(uint(truncateComponent(m_w[H] * 360)),
                                      truncateComponent(m_w[S] * 255));
    }
    if (bits & refreshBit(17))
        setSlider(m_intensityVertical, m_w[I]);
    if (bits & refreshBit(18))
        setSlider(m_temperatureVertical, m_w[T]);
    if (bits & refreshBit(19))
        setSlider(m_alphaVertical, m_w[A]);

    const QColor reference = qColourOf(m_colour);
    for (int i = R; i <= I; ++i)
        m_sliders[size_t(i)]->setReferenceColour(reference);
    m_intensityVertical->setReferenceColour(reference);
    // The alpha bars follow every refresh that touches colour widgets, also an edit through the
    // red slider (whose set leaves out only that slider); alpha and temperature edits leave them.
    if (bits & refreshAll) {
        m_sliders[A]->setReferenceColour(reference);
        m_alphaVertical->setReferenceColour(reference);
    }
    m_preview->setColour(m_colour);
    m_saveAction->setEnabled(m_colour.isComplete());
}

void ColourPicker::setColour(RGBData colour)
{
    const RGBData old = m_colour;
    m_colour = colour;
    quint32 bits = refreshSetForOptions();
    if (m_options.testFlag(ShowAlpha)) {
        bits |= refreshAlpha;
    } else {
        m_colour.level = 255;
        m_colour.mask |= RGBData::LevelBit;
    }
    const auto load = [this](int slot, std::uint8_t byte, std::uint8_t flag) {
        m_w[size_t(slot)] = (m_colour.mask & flag) ? byte / 255.0f : blankComponent;
    };
    load(R, m_colour.red, RGBData::RedBit);
    load(G, m_colour.green, RGBData::GreenBit);
    load(B, m_colour.blue, RGBData::BlueBit);
    load(T, m_colour.temperature, RGBData::TemperatureBit);
    load(A, m_colour.level, RGBData::LevelBit);
    if (!blank(R) && !blank(G) && !blank(B))
        rgbToHsi();
    else
        m_w[H] = m_w[S] = m_w[I] = blankComponent;
    refreshWidgets(bits);
    m_overlay->clear();
    if (m_colour != old)
        emit colourChanged(m_colour);
}

void ColourPicker::setColours(std::vector<RGBData> colours)
{
    m_w.fill(blankComponent);
    m_colour = RGBData();
    bool first = true;
    for (const RGBData& colour : colours) {
        if (!colour.isComplete()) {
            m_w.fill(blankComponent);
            m_colour = RGBData();
            break;
        }
        std::array<float, SlotCount> w;
        w[R] = colour.red / 255.0f;
        w[G] = colour.green / 255.0f;
        w[B] = colour.blue / 255.0f;
        w[T] = colour.temperature / 255.0f;
        w[A] = colour.level / 255.0f;
        rgbToHsvF(w[R], w[G], w[B], &w[H], &w[S], &w[I]);
        if (first) {
            m_w = w;
            m_colour = colour;
            first = false;
            continue;
        }
        for (int i = 0; i < SlotCount; ++i) {
            if (m_w[size_t(i)] != w[size_t(i)])
                m_w[size_t(i)] = blankComponent;
        }
        if (colour != m_colour)
            m_colour = RGBData();
    }
    quint32 bits = refreshSetForOptions();
    if (m_options.testFlag(ShowAlpha)) {
        bits |= refreshAlpha;
    } else if (m_colour.isComplete()) {
        m_colour.level = 255;
    }
    if (!m_colour.isComplete()) {
        m_overlay->setColours(colours);
        m_wheel->update();
        bits &= ~refreshWheel;
        // The shared marker would show a colour the selection does not have.
        m_wheel->clearMarker();
    } else {
        m_overlay->clear();
    }
    refreshWidgets(bits);
}

void ColourPicker::commitComponents()
{
    const RGBData old = m_colour;
    const auto commit = [this](int slot, std::uint8_t& byte, std::uint8_t flag) {
        if (blank(slot))
            return;
        byte = componentByte(m_w[size_t(slot)]);
        m_colour.mask |= flag;
    };
    commit(R, m_colour.red, RGBData::RedBit);
    commit(G, m_colour.green, RGBData::GreenBit);
    commit(B, m_colour.blue, RGBData::BlueBit);
    if (m_options.testFlag(ShowAlpha)) {
        commit(A, m_colour.level, RGBData::LevelBit);
    } else {
        m_colour.level = 255;
        m_colour.mask |= RGBData::LevelBit;
    }
    if (m_options.testFlag(ShowTemperature)) {
        commit(T, m_colour.temperature, RGBData::TemperatureBit);
    } else {
        m_colour.temperature = 128;
        m_colour.mask |= RGBData::TemperatureBit;
    }
    if (m_colour != old) {
        m_overlay->clear();
        emit colourChanged(m_colour);
    }
}

void ColourPicker::handleLevelChange(ColourSlider::Component component, float level)
{
    quint32 bits = refreshAll;
    const QObject* source = sender();
    const auto fillBlankHsi = [this](float hue, float saturation, float intensity) {
        if (blank(H))
            m_w[H] = hue;
        if (blank(S))
            m_w[S] = saturation;
        if (blank(I))
            m_w[I] = intensity;
    };
    switch (component) {
    case ColourSlider::Red:
    case ColourSlider::Green:
    case ColourSlider::Blue:
    case ColourSlider::Cyan:
    case ColourSlider::Magenta:
    case ColourSlider::Yellow: {
        const bool inverted = component >= ColourSlider::Cyan;
        const int slot = inverted ? component - ColourSlider::Cyan : component;
        m_w[size_t(slot)] = inverted ? 1.0f - level : level;
        if (!blank(R) && !blank(G) && !blank(B))
            rgbToHsi();
        bits = refreshAll & ~refreshBit(slot);
        break;
    }
    case ColourSlider::Hue:
        if (blank(H)) {
            if (m_w[S] == 0.0f)
                m_w[S] = 1.0f;
            if (m_w[I] == 0.0f)
                m_w[I] = 1.0f;
        }
        m_w[H] = level < 0.0f ? 0.0f : level;
        fillBlankHsi(0.0f, 0.0f, 1.0f);
        hsiToRgb();
        bits = refreshAll & ~refreshBit(3);
        break;
    case ColourSlider::Saturation:
        m_w[S] = level;
        fillBlankHsi(0.0f, 0.0f, 1.0f);
        hsiToRgb();
        bits = refreshAll & ~refreshBit(4);
        break;
    case ColourSlider::Intensity:
        m_w[I] = level;
        fillBlankHsi(0.0f, 0.0f, 1.0f);
        hsiToRgb();
        bits = refreshAll & ~(source == m_sliders[I] ? refreshBit(5) : refreshBit(17));
        break;
    case ColourSlider::Alpha:
        m_w[A] = level;
        bits = source == m_sliders[A] ? refreshBit(15) | refreshBit(19)
                                      : refreshBit(7) | refreshBit(15);
        break;
    case ColourSlider::Temperature:
        m_w[T] = level;
        bits = source == m_sliders[T] ? refreshBit(14) | refreshBit(18)
                                      : refreshBit(6) | refreshBit(14);
        break;
    case ColourSlider::None:
        break;
    }
    commitComponents();
    refreshWidgets(bits);
}

void ColourPicker::handleSpinBox(ColourSlider::Component component, int value)
{
    quint32 bits = refreshAll;
    switch (component) {
    case ColourSlider::Red:
    case ColourSlider::Green:
    case ColourSlider::Blue: {
        const int slot = component;
        m_w[size_t(slot)] = m_colourModel == CMY ? (255 - value) / 255.0f : value / 255.0f;
        if (!blank(R) && !blank(G) && !blank(B))
            rgbToHsi();
        bits = refreshAll & ~refreshBit(8 + slot);
        break;
    }
    case ColourSlider::Hue:
        m_w[H] = value / 360.0f;
        if (blank(S))
            m_w[S] = 0.0f;
        if (blank(I))
            m_w[I] = 1.0f;
        hsiToRgb();
        bits = refreshAll & ~refreshBit(11);
        break;
    case ColourSlider::Saturation:
        m_w[S] = value / 255.0f;
        if (blank(H))
            m_w[H] = 0.0f;
        if (blank(I))
            m_w[I] = 1.0f;
        hsiToRgb();
        bits = refreshAll & ~refreshBit(12);
        break;
    case ColourSlider::Intensity:
        m_w[I] = value / 255.0f;
        if (blank(H))
            m_w[H] = 0.0f;
        if (blank(S))
            m_w[S] = 0.0f;
        hsiToRgb();
        bits = refreshAll & ~refreshBit(13);
        break;
    case ColourSlider::Alpha:
        m_w[A] = value / 255.0f;
        bits = refreshBit(7) | refreshBit(19);
        break;
    case ColourSlider::Temperature:
        m_w[T] = value / 255.0f;
        bits = refreshBit(6) | refreshBit(18);
        break;
    default:
        break;
    }
    commitComponents();
    refreshWidgets(bits);
}

void ColourPicker::handleColourPicker(uint hue, uint saturation)
{
    constexpr std::uint8_t rgbBits = RGBData::RedBit | RGBData::GreenBit | RGBData::BlueBit;
    quint32 bits = refreshBits(0, 4) | refreshBits(8, 12) | refreshWheel;
    if ((m_colour.mask & rgbBits) != rgbBits || blank(I) || m_w[I] == 0.0f) {
        m_w[I] = 1.0f;
        bits = refreshAll;
    }
    m_w[H] = hue / 360.0f;
    m_w[S] = std::min(saturation, 255u) / 255.0f;
    hsiToRgb();
    commitComponents();
    refreshWidgets(bits);
}

void ColourPicker::handlePalette(RGBData colour)
{
    setColour(colour);
}

void ColourPicker::setColourModel(ColourPicker::ColourModel colourModel)
{
    if (colourModel == m_colourModel)
        return;
    m_colourModel = colourModel;
    std::vector<bool> blocked;
    std::vector<QObject*> edited;
    for (int i = R; i <= B; ++i) {
        edited.push_back(m_sliders[size_t(i)]);
        edited.push_back(m_spinBoxes[size_t(i)]);
    }
    for (QObject* object : edited)
        blocked.push_back(object->blockSignals(true));
    const bool cmy = colourModel == CMY;
    m_labels[R]->setText(cmy ? tr("C", "Cyan abbreviation") : tr("R", "Red abbreviation"));
    m_labels[G]->setText(cmy ? tr("M", "Magenta abbreviation") : tr("G", "Green abbreviation"));
    m_labels[B]->setText(cmy ? tr("Y", "Yellow abbreviation") : tr("B", "Blue abbreviation"));
    m_sliders[R]->setComponent(cmy ? ColourSlider::Cyan : ColourSlider::Red);
    m_sliders[G]->setComponent(cmy ? ColourSlider::Magenta : ColourSlider::Green);
    m_sliders[B]->setComponent(cmy ? ColourSlider::Yellow : ColourSlider::Blue);
    refreshWidgets(refreshBits(0, 2) | refreshBits(8, 10));
    QAction* action = cmy ? m_cmyAction : m_rgbAction;
    m_slidersButton->setDefaultAction(action);
    if (m_view == Sliders)
        action->trigger();
    emit colourModelChanged(colourModel);
    for (size_t i = 0; i < edited.size(); ++i)
        edited[i]->blockSignals(blocked[i]);
}

void ColourPicker::setView(ColourPicker::View view)
{
    if (view == m_view)
        return;
    switch (view) {
    case Palette:
        if (m_hasPalettes)
            m_paletteAction->trigger();
        break;
    case Sliders:
        (m_colourModel == RGB ? m_rgbAction : m_cmyAction)->trigger();
        break;
    case HueSaturation:
        m_hsAction->trigger();
        break;
    }
}

void ColourPicker::onModeActionTriggered(QAction* action)
{
    activateMode(action->data().toInt());
}

void ColourPicker::activateMode(int mode)
{
    if (mode == m_mode)
        return;
    const View oldView = m_view;
    const bool alpha = m_options.testFlag(ShowAlpha);
    const bool temperature = m_options.testFlag(ShowTemperature);
    if (mode == 3) {
        if (!m_hasPalettes) {
            // The action stays unchecked: the shown view is still the current one.
            QAction* current = m_mode == 0   ? m_hsAction
                               : m_mode == 1 ? m_rgbAction
                               : m_mode == 2 ? m_cmyAction
                                             : nullptr;
            if (current)
                current->setChecked(true);
            return;
        }
        m_mode = 3;
        m_editButton->show();
        m_saveButton->hide();
        m_pages->setCurrentWidget(m_library);
        m_view = Palette;
    } else if (mode == 1 || mode == 2) {
        m_mode = mode;
        m_wheel->hide();
        m_intensityVertical->hide();
        m_temperatureVertical->hide();
        m_alphaVertical->hide();
        for (int i = R; i <= I; ++i)
            m_sliders[size_t(i)]->show();
        m_sliders[T]->setVisible(temperature);
        m_sliders[A]->setVisible(alpha);
        setColourModel(mode == 2 ? CMY : RGB);
        m_editAction->setChecked(false);
        m_editButton->hide();
        m_saveButton->setVisible(m_hasPalettes);
        m_pages->setCurrentIndex(0);
        m_view = Sliders;
    } else if (mode == 0) {
        m_mode = 0;
        for (ColourSlider* slider : m_sliders)
            slider->hide();
        m_wheel->show();
        m_intensityVertical->show();
        m_temperatureVertical->setVisible(temperature);
        m_alphaVertical->setVisible(alpha);
        m_editAction->setChecked(false);
        m_editButton->hide();
        m_saveButton->setVisible(m_hasPalettes);
        m_pages->setCurrentIndex(0);
        m_view = HueSaturation;
    } else {
        m_mode = mode;
    }
    if (m_view != oldView)
        emit viewChanged(m_view);
}

void ColourPicker::setOption(Options bits, bool on)
{
    const Options old = m_options;
    m_options = on ? m_options | bits : m_options & ~bits;
    if ((old ^ m_options).testFlag(ShowAlpha)) {
        const bool alpha = m_options.testFlag(ShowAlpha);
        m_labels[A]->setVisible(alpha);
        m_spinBoxes[A]->setVisible(alpha);
        m_sliders[A]->setVisible(alpha && m_view == Sliders);
        m_alphaVertical->setVisible(alpha && m_view == HueSaturation);
        if (!alpha) {
            m_w[A] = 1.0f;
            commitComponents();
            refreshWidgets(refreshAlpha);
        }
    }
    if ((old ^ m_options).testFlag(ShowTemperature)) {
        const bool temperature = m_options.testFlag(ShowTemperature);
        m_labels[T]->setVisible(temperature);
        m_spinBoxes[T]->setVisible(temperature);
        m_sliders[T]->setVisible(temperature && m_view == Sliders);
        m_temperatureVertical->setVisible(temperature && m_view == HueSaturation);
        if (!temperature) {
            m_w[T] = 128 / 255.0f;
            commitComponents();
            refreshWidgets(refreshTemperature);
        }
    }
}

void ColourPicker::saveColourToPalette()
{
    if (!m_colour.isComplete())
        return;
    // Without a palette nothing takes the colour, so nothing flies to the palettes either.
    if (ColourPalette::model()->rowCount() == 0)
        return;
    m_library->saveColour(m_colour);
    flyToPalette();
}

void ColourPicker::flyToPalette()
{
    if (!m_flyingLabel) {
        m_flyingLabel = new ColourLabel(this);
        m_flyingLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_flyAnimation = new QPropertyAnimation(m_flyingLabel, "geometry", this);
        m_flyAnimation->setDuration(400);
        m_flyAnimation->setEasingCurve(QEasingCurve::OutQuint);
        connect(m_flyAnimation, &QPropertyAnimation::finished, m_flyingLabel, &QWidget::hide);
    }
    m_flyAnimation->stop();
    m_flyingLabel->setColour(m_colour);
    m_flyAnimation->setStartValue(m_preview->geometry());
    m_flyAnimation->setEndValue(m_palettesButton->geometry());
    m_flyingLabel->setGeometry(m_preview->geometry());
    m_flyingLabel->show();
    m_flyingLabel->raise();
    m_flyAnimation->start();
}

void ColourPicker::setPaletteEditEnabled(bool enabled)
{
    m_library->setEditEnabled(enabled);
}

void ColourPicker::updatePaletteControls()
{
    m_hasPalettes = ColourPalette::model()->rowCount() > 0;
    m_palettesButton->setVisible(m_hasPalettes);
    m_saveButton->setVisible(m_hasPalettes && m_view != Palette);
    if (isVisible() && !m_hasPalettes && m_view == Palette)
        m_hsAction->trigger();
}

QWidget* ColourPicker::chainTabOrder(QWidget* before, QWidget* after)
{
    if (before)
        setTabOrder(before, m_spinBoxes[R]);
    QWidget* previous = m_spinBoxes[R];
    for (int i = G; i < SlotCount; ++i) {
        setTabOrder(previous, m_spinBoxes[size_t(i)]);
        previous = m_spinBoxes[size_t(i)];
    }
    for (QWidget* button :
         {static_cast<QWidget*>(m_pickerButton), static_cast<QWidget*>(m_slidersButton),
          static_cast<QWidget*>(m_palettesButton)}) {
        setTabOrder(previous, button);
        previous = button;
    }
    if (after) {
        setTabOrder(m_palettesButton, after);
        return after;
    }
    return m_palettesButton;
}

void ColourPicker::addHSOverlay(HSPickerOverlay* overlay)
{
    m_wheel->addOverlay(overlay);
}

void ColourPicker::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_hasPalettes && m_view == Palette)
        m_hsAction->trigger();
}

void ColourPicker::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_editAction->setChecked(false);
}
