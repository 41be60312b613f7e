#include "project_background_element_model.h"

#include "plan/background_element_property_model.h"

#include "commands/create_background_element_command.h"
#include "commands/delete_background_element_command.h"
#include "commands/offset_background_element_position_command.h"
#include "commands/replace_background_element_command.h"
#include "commands/set_background_element_z_order_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "project/pendax_project_resource_manager.h"

#include "model/layout.h"

#include "archive/array_change_signal.h"
#include "archive/array_transponder.h"
#include "archive/object_change_signal.h"
#include "archive/object_transponder.h"

#include "zelkor_core/bound_member_func.h"
#include "zelkor_core/image_file_picture.h"
#include "zelkor_core/image_layer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Archive::ObjectId canvasLayoutId = 0;
// Layers beyond this side length would overflow the painter's integer geometry.
constexpr double maximumLayerSide = 1 << 30;

// A scale from damaged data (not positive, not finite, absurdly large) draws as scale 1.
double drawnScale(double scale)
{
    return std::isfinite(scale) && scale > 0 && scale < maximumLayerSide ? scale : 1.0;
}

double drawnSide(int pixels, double scale)
{
    const double side = std::floor(std::max(0, pixels) * scale + 0.5);
    return std::min(side, maximumLayerSide);
}

} // namespace

ProjectBackgroundElementModel::ProjectBackgroundElementModel(
    TovikAppEngine& engine, BackgroundElementPropertyModel* propertyModel, QObject* parent)
    : BackgroundElementModel(propertyModel, parent), m_engine(engine)
{
    if (const auto layout = Archive::ConstObjectPtr<Layout>::find(canvasLayoutId)) {
        setCanvasSize(layout->getSize());
        setElementOrder(layout->getBackgroundElementIds());
    }
    updateActions();
    emit elementsChanged();
    m_arrayTransponder =
        std::make_unique<Archive::ArrayTransponder>(getArrayIdForType<BackgroundElement>());
    m_arrayTransponder->callback =
        Zelkor::Detail::BindFront(this, &ProjectBackgroundElementModel::onElementsCommitted);
    m_layoutTransponder =
        std::make_unique<Archive::ObjectTransponder>(getArrayIdForType<Layout>(), canvasLayoutId);
    m_layoutTransponder->callback =
        Zelkor::Detail::BindFront(this, &ProjectBackgroundElementModel::onLayoutCommitted);
    retranslate();
}

ProjectBackgroundElementModel::~ProjectBackgroundElementModel()
{
    m_layoutTransponder.reset();
    m_arrayTransponder.reset();
    m_elements.clear();
}

int ProjectBackgroundElementModel::count() const
{
    return static_cast<int>(m_ids.size());
}

Archive::ObjectId ProjectBackgroundElementModel::idAt(int index) const
{
    return m_ids.at(static_cast<std::size_t>(index));
}

int ProjectBackgroundElementModel::indexOf(Archive::ObjectId id) const
{
    const auto found = std::find(m_ids.begin(), m_ids.end(), id);
    return found == m_ids.end() ? -1 : static_cast<int>(found - m_ids.begin());
}

const BackgroundElement* ProjectBackgroundElementModel::element(Archive::ObjectId id) const
{
    const int index = indexOf(id);
    return index < 0 ? nullptr : m_elements[static_cast<std::size_t>(index)].get();
}

void ProjectBackgroundElementModel::configureLayer(ImageLayer& layer, Archive::ObjectId id)
{
    const BackgroundElement* stored = element(id);
    if (!stored) {
        layer.setImage(QString(), QRect());
        layer.setRect(QRectF());
        return;
    }
    QString file;
    if (const auto resources = Archive::ConstObjectPtr<PendaxProjectResourceManager>::find(
            PendaxProjectResourceManager::fixedId))
        file = resources->path(stored->getImageId());
    // Only the part of the clip inside the image is shown; an inverted clip shows nothing.
    QRect clip = wholePixelRegion(stored->getCropRect());
    if (clip.isValid())
        clip &= QRect(QPoint(0, 0), file.isEmpty() ? QSize() : imageFileSize(file));
    if (!clip.isValid() || clip.isEmpty())
        file.clear();
    layer.setImage(file, file.isEmpty() ? QRect() : clip);
    const double scale = drawnScale(stored->getScale());
    const QSize read = layer.imageSize();
    layer.setRect(QRectF(stored->getPosition(),
                         QSizeF(drawnSide(read.width(), scale), drawnSide(read.height(), scale))));
}

QString ProjectBackgroundElementModel::storedImageFile(Archive::ObjectId id) const
{
    const BackgroundElement* stored = element(id);
    const auto resources = Archive::ConstObjectPtr<PendaxProjectResourceManager>::find(
        PendaxProjectResourceManager::fixedId);
    return stored && resources ? resources->path(stored->getImageId()) : QString();
}

template <class Command> void ProjectBackgroundElementModel::push(std::unique_ptr<Command> command)
{
    if (TovikUndoManager* manager = engineUndoManager(m_engine))
        manager->push(command);
}

void ProjectBackgroundElementModel::addElement(const BackgroundElement& element)
{
    push(std::make_unique<CreateBackgroundElementCommand>(element, getArrayIdForType<Layout>(),
                                                          canvasLayoutId));
}

void ProjectBackgroundElementModel::removeElements(const bitvector& ids)
{
    push(std::make_unique<DeleteBackgroundElementCommand>(ids));
}

void ProjectBackgroundElementModel::replaceElement(Archive::ObjectId id,
                                                   const BackgroundElement& element)
{
    push(std::make_unique<ReplaceBackgroundElementCommand>(id, element));
}

void ProjectBackgroundElementModel::clearElements()
{
    if (m_ids.empty())
        return;
    bitvector ids(MaxElements);
    for (const Archive::ObjectId id : m_ids)
        if (id < MaxElements)
            ids.set(id);
    removeElements(ids);
}

void ProjectBackgroundElementModel::offsetElements(const bitvector& ids, QPointF delta)
{
    if (delta.x() == 0 && delta.y() == 0)
        return;
    push(std::make_unique<OffsetBackgroundElementPositionCommand>(ids, delta));
}

void ProjectBackgroundElementModel::reorder(const bitvector& ids, Archive::ObjectId target)
{
    push(std::make_unique<SetBackgroundElementZOrderCommand>(ids, target));
}

void ProjectBackgroundElementModel::raiseElements(const bitvector& ids)
{
    const auto first = ids.find_first();
    const int index =
        first == bitvector::npos ? -1 : indexOf(static_cast<Archive::ObjectId>(first));
    if (index < 0)
        return;
    // Gathering before the element two places up lifts the selection one place.
    const std::size_t target = static_cast<std::size_t>(index) + 2;
    reorder(ids, target < m_ids.size() ? m_ids[target] : Archive::INVALID_OBJECT);
}

void ProjectBackgroundElementModel::lowerElements(const bitvector& ids)
{
    const auto first = ids.find_first();
    const int index =
        first == bitvector::npos ? -1 : indexOf(static_cast<Archive::ObjectId>(first));
    if (index < 0)
        return;
    reorder(ids, m_ids[static_cast<std::size_t>(std::max(0, index - 1))]);
}

void ProjectBackgroundElementModel::moveElementsToTop(const bitvector& ids)
{
    reorder(ids, Archive::INVALID_OBJECT);
}

void ProjectBackgroundElementModel::moveElementsToBottom(const bitvector& ids)
{
    reorder(ids, m_ids.empty() ? Archive::INVALID_OBJECT : m_ids.front());
}

void ProjectBackgroundElementModel::setElementOrder(const std::vector<Archive::ObjectId>& ids)
{
    // An id listed twice is shown once, where it is first listed.
    std::vector<Archive::ObjectId> unique;
    for (const Archive::ObjectId id : ids)
        if (std::find(unique.begin(), unique.end(), id) == unique.end())
            unique.push_back(id);
    bitvector kept(MaxElements);
    for (const Archive::ObjectId id : unique)
        if (isSelected(id))
            kept.set(id);
    m_ids = std::move(unique);
    m_elements.clear();
    for (const Archive::ObjectId id : m_ids)
        m_elements.push_back(Archive::ConstObjectPtr<BackgroundElement>::find(id));
    setSelection(kept, Clear | Select);
    rebuildLayers();
}

void ProjectBackgroundElementModel::onElementsCommitted(const Archive::ArrayChangeSignal& signal)
{
    if (!signal.changes)
        return;
    bool replaced = false;
    for (const Archive::ArrayObjectChange& change : *signal.changes) {
        if (!change.newVersion.holdsObject() || !change.oldVersion.holdsObject())
            continue;
        const int index = indexOf(change.objectId);
        if (index < 0)
            continue;
        m_elements[static_cast<std::size_t>(index)] =
            Archive::ConstObjectPtr<BackgroundElement>(change.newVersion);
        replaced = true;
    }
    if (!replaced)
        return;
    rebuildLayers();
    emit elementsChanged();
}

void ProjectBackgroundElementModel::onLayoutCommitted(const Archive::ObjectChangeSignal& signal)
{
    const Archive::ConstObjectPtr<Layout> layout(signal.newVersion);
    if (!layout)
        return;
    setCanvasSize(layout->getSize());
    if (layout->getBackgroundElementIds() != m_ids)
        setElementOrder(layout->getBackgroundElementIds());
    updateActions();
    emit elementsChanged();
}
