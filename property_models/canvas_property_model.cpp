#include "canvas_property_model.h"

#include "appengine/style_hooks.h"
#include "zelkor_core/length_strategy.h"

#include <QAction>
#include <QCoreApplication>

#include <limits>

CanvasPropertyModel::CanvasPropertyModel(QObject* parent)
    : AbstractPropertyModel(parent), m_fitToBackground(new QAction(this))
{
    m_fitToBackground->setVisible(false);
    connect(m_fitToBackground, &QAction::triggered, this, [this] { fitToBackground(); });
    CanvasPropertyModel::retranslate();
}

CanvasPropertyModel::~CanvasPropertyModel() = default;

QVariant CanvasPropertyModel::value(int propertyId) const
{
    switch (propertyId) {
    case Units:
        return QVariant::fromValue(m_units);
    case Width:
        return static_cast<int>(m_width);
    case Height:
        return static_cast<int>(m_height);
    case Size:
        return size();
    case BackgroundColour:
        return m_backgroundColour;
    case GridVisible:
        return m_gridVisible;
    case GridColour:
        return m_gridColour;
    case GridSpacing:
        return m_gridSpacing;
    case GridSubdivisions:
        return m_gridSubdivisions;
    default:
        return {};
    }
}

namespace {

// A unit value that does not convert counts as no unit.
Zelkor::LengthUnit toLengthUnit(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<Zelkor::LengthUnit>())
        return value.value<Zelkor::LengthUnit>();
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < 0 || number > 0xFFFF)
        return Zelkor::LengthUnit::None;
    return static_cast<Zelkor::LengthUnit>(number);
}

} // namespace

bool CanvasPropertyModel::setValue(int propertyId, const QVariant& value)
{
    switch (propertyId) {
    case Units:
        return setUnits(toLengthUnit(value));
    case Width:
        return setWidth(value.toUInt());
    case Height:
        return setHeight(value.toUInt());
    case Size:
        return setSize(value.toSize());
    case BackgroundColour:
        return setBackgroundColour(value.toUInt());
    case GridVisible:
        return setGridVisible(value.toBool());
    case GridColour:
        return setGridColour(value.toUInt());
    case GridSpacing:
        return setGridSpacing(value.toUInt());
    case GridSubdivisions:
        return setGridSubdivisions(value.toUInt());
    default:
        return false;
    }
}

AbstractPropertyModel::Flags CanvasPropertyModel::flags(int propertyId) const
{
    if (propertyId == GridColour || propertyId == GridSpacing || propertyId == GridSubdivisions)
        return m_gridVisible ? Flags(Enabled | Visible) : Flags(Enabled);
    return Flags(Enabled | Visible);
}

QAction* CanvasPropertyModel::action(int actionId) const
{
    return actionId == 0 ? m_fitToBackground : nullptr;
}

std::vector<int> CanvasPropertyModel::propertyIds() const
{
    return {Units,      Width,       Height,          Size, BackgroundColour, GridVisible,
            GridColour, GridSpacing, GridSubdivisions};
}

void CanvasPropertyModel::retranslate()
{
    StyleHooks::setActionText(
        m_fitToBackground, QCoreApplication::translate("CanvasPropertyModel", "Fit to background"),
        QCoreApplication::translate("CanvasPropertyModel", "Resize the canvas to fit background"));
}

bool CanvasPropertyModel::setUnits(Zelkor::LengthUnit units)
{
    // The strategy hears every unit, also an unchanged one; it signals only real changes.
    if (const auto strategy = lengthStrategy())
        strategy->setUnit(units);
    if (units == m_units)
        return false;
    m_units = units;
    for (int id : {Units, Width, Height, GridSpacing})
        emitValueChanged(id);
    return true;
}

namespace {

// Width and height read back as int: a longer side has no value to show.
bool fitsInt(unsigned length)
{
    return length <= static_cast<unsigned>(std::numeric_limits<int>::max());
}

} // namespace

bool CanvasPropertyModel::setWidth(unsigned width)
{
    if (!fitsInt(width) || width == m_width)
        return false;
    m_width = width;
    emitValueChanged(Width);
    emitValueChanged(Size);
    return true;
}

bool CanvasPropertyModel::setHeight(unsigned height)
{
    if (!fitsInt(height) || height == m_height)
        return false;
    m_height = height;
    emitValueChanged(Height);
    emitValueChanged(Size);
    return true;
}

bool CanvasPropertyModel::setSize(const QSize& size)
{
    // A negative side has no unsigned length; it is refused rather than wrapped.
    if (size.width() < 0 || size.height() < 0)
        return false;
    const auto width = static_cast<std::uint32_t>(size.width());
    const auto height = static_cast<std::uint32_t>(size.height());
    if (width == m_width && height == m_height)
        return false;
    m_width = width;
    m_height = height;
    for (int id : {Width, Height, Size})
        emitValueChanged(id);
    return true;
}

bool CanvasPropertyModel::setBackgroundColour(unsigned colour)
{
    if (colour == m_backgroundColour)
        return false;
    m_backgroundColour = colour;
    emitValueChanged(BackgroundColour);
    return true;
}

bool CanvasPropertyModel::setGridVisible(bool visible)
{
    if (visible == m_gridVisible)
        return false;
    m_gridVisible = visible;
    emitValueChanged(GridVisible);
    for (int id : {GridColour, GridSpacing, GridSubdivisions})
        emitFlagsChanged(id);
    return true;
}

bool CanvasPropertyModel::setGridColour(unsigned colour)
{
    if (colour == m_gridColour)
        return false;
    m_gridColour = colour;
    emitValueChanged(GridColour);
    return true;
}

bool CanvasPropertyModel::setGridSpacing(unsigned spacing)
{
    if (spacing == m_gridSpacing)
        return false;
    m_gridSpacing = spacing;
    emitValueChanged(GridSpacing);
    return true;
}

bool CanvasPropertyModel::setGridSubdivisions(unsigned subdivisions)
{
    if (subdivisions == m_gridSubdivisions)
        return false;
    m_gridSubdivisions = subdivisions;
    emitValueChanged(GridSubdivisions);
    return true;
}
