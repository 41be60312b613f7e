#include "fixture_library/fixture_template_builder.h"

#include "fixture_library/fixture_library.h"

#include "zelkor_core/corner.h"

#include <algorithm>

namespace {

constexpr std::uint32_t universeChannels = 512;
constexpr std::uint32_t maximumPatchPoints = 256;
constexpr std::uint32_t unset = FixtureTemplateParameters::unset;

// Ceiling of a / b; 0 for a divisor of 0, so that no caller divides by zero.
std::uint32_t ceilingDivision(std::uint32_t a, std::uint32_t b)
{
    return b == 0 ? 0 : std::uint32_t((std::uint64_t(a) + b - 1) / b);
}

// Limited to the maximum, then raised to the minimum: the minimum wins when the limits cross.
std::uint32_t limited(std::uint32_t value, std::uint32_t minimum, std::uint32_t maximum)
{
    return std::max(std::min(value, maximum), minimum);
}

FixtureTemplateBuilder::PreviewSceneFactory& previewSceneFactory()
{
    static FixtureTemplateBuilder::PreviewSceneFactory factory;
    return factory;
}

} // namespace

void FixtureTemplateBuilder::setPreviewSceneFactory(PreviewSceneFactory factory)
{
    previewSceneFactory() = std::move(factory);
}

FixtureTemplateBuilder::FixtureTemplateBuilder()
{
    setPropertyCount(PropertyTotal, true);
    m_parameters.array.setSize(1, 1);
    m_parameters.elementWidth = unset;
    m_parameters.elementHeight = unset;
    if (previewSceneFactory())
        m_preview = previewSceneFactory()(*this);
}

// The scene goes first: it listens to the builder.
FixtureTemplateBuilder::~FixtureTemplateBuilder()
{
    m_preview.reset();
}

bool FixtureTemplateBuilder::verticalFlow() const
{
    const std::uint32_t order = m_parameters.array.order();
    return order == CellGridLayout::ColumnsSnake || order == CellGridLayout::ColumnsParallel;
}

std::uint32_t FixtureTemplateBuilder::effectiveSpacing() const
{
    if (m_parameters.spacing == unset)
        return m_sourceFootprint;
    return std::max(m_sourceFootprint, m_parameters.spacing);
}

QVariant FixtureTemplateBuilder::value(int id) const
{
    const CellGridLayout& array = m_parameters.array;
    switch (id) {
    case TemplateName:
        return m_parameters.name;
    case ElementName:
        return m_useSourceName ? m_sourceName : m_parameters.elementName;
    case SourceFootprint:
        return m_sourceFootprint;
    case EffectiveSpacing:
        return effectiveSpacing();
    case Columns:
        return array.columns();
    case Rows:
        return array.rows();
    case StartCorner:
        return uint(array.startCorner());
    case Direction:
        return array.order();
    case LineLength:
        return array.lineLength();
    case StartOffset:
        return array.firstCell();
    case ElementCount:
        return array.cellCount();
    case ElementWidth:
        return m_parameters.elementWidth;
    case ElementHeight:
        return m_parameters.elementHeight;
    case SourceShape:
        return m_sourceShape;
    case GapHorizontal:
        return m_parameters.gapHorizontal;
    case GapVertical:
        return m_parameters.gapVertical;
    case Spacing:
        return m_parameters.spacing == unset ? m_sourceFootprint : m_parameters.spacing;
    case PatchMode:
        return m_parameters.patchMode;
    case ElementsPerPoint:
        return m_parameters.elementsPerPoint;
    case PointCount:
        return m_parameters.pointCount;
    case MinElementsPerPoint:
        return m_minElementsPerPoint;
    case MaxElementsPerPoint:
        return m_maxElementsPerPoint;
    case MinPointCount:
        return m_minPointCount;
    case MaxPointCount:
        return m_maxPointCount;
    case TemplateUuid:
        return m_parameters.uuid;
    default:
        return QVariant();
    }
}

void FixtureTemplateBuilder::emitIds(std::initializer_list<int> ids)
{
    for (const int id : ids)
        emitValueChanged(id);
}

bool FixtureTemplateBuilder::setValue(int id, const QVariant& value)
{
    switch (id) {
    case TemplateName: {
        const QString text = value.toString();
        if (text != m_parameters.name) {
            m_parameters.name = text;
            emitValueChanged(TemplateName);
        }
        break;
    }
    case ElementName: {
        const QString text = value.toString();
        const bool useSource = text.isEmpty();
        if (text != m_parameters.elementName || useSource != m_useSourceName) {
            m_useSourceName = useSource;
            m_parameters.elementName = text;
            emitValueChanged(ElementName);
        }
        break;
    }
    case StartCorner: {
        const auto corner = std::uint8_t(Zelkor::cornerFromVariant(value));
        if (corner != m_parameters.array.startCorner()) {
            m_parameters.array.setStartCorner(corner);
            emitValueChanged(StartCorner);
        }
        break;
    }
    case Columns:
    case Rows:
    case Direction:
    case LineLength:
    case StartOffset:
    case ElementCount:
        setGrid(id, value.toUInt());
        break;
    case ElementWidth:
    case ElementHeight:
    case GapHorizontal:
    case GapVertical:
    case Spacing:
    case PatchMode:
        setUnsigned(id, value.toUInt());
        break;
    case ElementsPerPoint:
        setElementsPerPointValue(value.toUInt());
        break;
    case PointCount:
        setPointCountValue(value.toUInt());
        break;
    case TemplateUuid:
        m_parameters.uuid =
            value.userType() == QMetaType::QUuid ? value.toUuid() : QUuid(value.toString());
        break;
    default:
        break;
    }
    return true;
}

void FixtureTemplateBuilder::setUnsigned(int id, std::uint32_t value)
{
    std::uint32_t* field = nullptr;
    switch (id) {
    case ElementWidth:
        field = &m_parameters.elementWidth;
        break;
    case ElementHeight:
        field = &m_parameters.elementHeight;
        break;
    case GapHorizontal:
        field = &m_parameters.gapHorizontal;
        break;
    case GapVertical:
        field = &m_parameters.gapVertical;
        break;
    case Spacing:
        field = &m_parameters.spacing;
        break;
    case PatchMode:
        field = &m_parameters.patchMode;
        break;
    default:
        return;
    }
    if (*field == value)
        return;
    *field = value;
    emitValueChanged(id);
    if (id == Spacing || id == PatchMode)
        updatePatchLimits();
}

void FixtureTemplateBuilder::setGrid(int id, std::uint32_t value)
{
    CellGridLayout& array = m_parameters.array;
    switch (id) {
    case Columns:
        if (value == array.columns())
            return;
        array.setColumns(value);
        emitIds({Columns, StartOffset, ElementCount});
        if (!verticalFlow())
            emitValueChanged(LineLength);
        updatePatchLimits();
        break;
    case Rows:
        if (value == array.rows())
            return;
        array.setRows(value);
        emitIds({Rows, StartOffset, ElementCount});
        if (verticalFlow())
            emitValueChanged(LineLength);
        updatePatchLimits();
        break;
    case Direction:
        if (value == array.order())
            return;
        array.setOrder(value);
        emitIds({Direction, LineLength});
        break;
    case LineLength:
        if (value == array.lineLength())
            return;
        array.setLineLength(value);
        emitIds({LineLength, Columns, Rows, StartOffset, ElementCount});
        break;
    case StartOffset:
        if (value == array.firstCell())
            return;
        array.setFirstCell(value);
        emitIds({StartOffset, ElementCount});
        emitValueChanged(verticalFlow() ? Columns : Rows);
        break;
    case ElementCount:
        if (value == array.cellCount())
            return;
        array.setCellCount(value);
        emitIds({Columns, Rows, StartOffset, ElementCount});
        updatePatchLimits();
        break;
    default:
        break;
    }
}

void FixtureTemplateBuilder::setElementsPerPointValue(std::uint32_t value)
{
    const std::uint32_t perPoint = limited(value, m_minElementsPerPoint, m_maxElementsPerPoint);
    if (perPoint != m_parameters.elementsPerPoint) {
        m_parameters.elementsPerPoint = perPoint;
        emitValueChanged(ElementsPerPoint);
    }
    const std::uint32_t points = ceilingDivision(m_parameters.array.cellCount(), perPoint);
    if (points != m_parameters.pointCount) {
        m_parameters.pointCount = points;
        emitValueChanged(PointCount);
    }
}

void FixtureTemplateBuilder::setPointCountValue(std::uint32_t value)
{
    const std::uint32_t points = limited(value, m_minPointCount, m_maxPointCount);
    if (points != m_parameters.pointCount) {
        m_parameters.pointCount = points;
        emitValueChanged(PointCount);
    }
    const std::uint32_t perPoint = ceilingDivision(m_parameters.array.cellCount(), points);
    if (perPoint != m_parameters.elementsPerPoint) {
        m_parameters.elementsPerPoint = perPoint;
        emitValueChanged(ElementsPerPoint);
    }
}

// The limits exist for an effective spacing of 1 to 512 and at least one element; outside
// that range they keep their values, so every limit stays at least 1 and no division by zero
// arises.
void FixtureTemplateBuilder::updatePatchLimits()
{
    const std::uint32_t spacing = effectiveSpacing();
    const std::uint32_t count = m_parameters.array.cellCount();
    if (m_parameters.patchMode > FixtureTemplateParameters::PointCountGiven || spacing == 0 ||
        spacing > universeChannels || count == 0)
        return;
    m_maxElementsPerPoint = universeChannels / spacing;
    m_minPointCount = std::max(1u, ceilingDivision(count, m_maxElementsPerPoint));
    m_minElementsPerPoint = ceilingDivision(count, maximumPatchPoints);
    m_maxPointCount = ceilingDivision(count, m_minElementsPerPoint);
    emitIds({MinElementsPerPoint, MaxElementsPerPoint, MinPointCount, MaxPointCount});
    if (m_parameters.patchMode == FixtureTemplateParameters::PointCountGiven)
        setPointCountValue(m_parameters.pointCount);
    else
        setElementsPerPointValue(m_parameters.elementsPerPoint);
}

FixtureTemplateBuilder::Flags FixtureTemplateBuilder::flags(int id) const
{
    if (id == ElementName && m_useSourceName)
        return Readable | ShowsDefault;
    return Readable;
}

void FixtureTemplateBuilder::setSourceFixture(const FixtureLibrary& library,
                                              const FixtureModelKey& key)
{
    if (key == m_parameters.sourceKey)
        return;
    const FixtureModel* model = library.findFixtureModel(key);
    m_parameters.sourceKey = key;
    if (model && model->isTemplateSource()) {
        const FixtureModelSpec& spec = model->spec();
        m_sourceName = spec.displayName(true);
        m_sourceElementWidth = spec.elementWidth;
        m_sourceElementHeight = spec.elementHeight;
        if (m_parameters.elementWidth == unset)
            setValue(ElementWidth, uint(m_sourceElementWidth));
        if (m_parameters.elementHeight == unset)
            setValue(ElementHeight, uint(m_sourceElementHeight));
        if (spec.elementShape != m_sourceShape) {
            m_sourceShape = spec.elementShape;
            emitValueChanged(SourceShape);
        }
        const auto footprint = std::uint32_t(std::max(model->footprint(-1, true), 0));
        if (footprint != m_sourceFootprint) {
            m_sourceFootprint = footprint;
            emitValueChanged(SourceFootprint);
            updatePatchLimits();
        }
    } else {
        m_sourceName = QString();
        m_sourceElementWidth = -1;
        m_sourceElementHeight = -1;
        m_sourceFootprint = 0;
        emitValueChanged(SourceFootprint);
    }
    if (m_useSourceName)
        emitValueChanged(ElementName);
}

void FixtureTemplateBuilder::resetElementSize(bool horizontal)
{
    const std::int32_t size = horizontal ? m_sourceElementWidth : m_sourceElementHeight;
    if (size != -1)
        setValue(horizontal ? ElementWidth : ElementHeight, uint(size));
}

bool FixtureTemplateBuilder::isPointStart(std::uint32_t ordinal) const
{
    return m_parameters.patchMode <= FixtureTemplateParameters::PointCountGiven &&
           m_parameters.elementsPerPoint != 0 && ordinal % m_parameters.elementsPerPoint == 0;
}

bool FixtureTemplateBuilder::isValid() const
{
    const std::uint32_t spacing = m_parameters.spacing;
    return (spacing == unset || spacing >= m_sourceFootprint) &&
           m_parameters.patchMode <= FixtureTemplateParameters::PointCountGiven &&
           std::uint64_t(m_parameters.elementsPerPoint) * effectiveSpacing() <= universeChannels &&
           m_parameters.pointCount <= maximumPatchPoints;
}
