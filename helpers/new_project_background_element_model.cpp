#include "new_project_background_element_model.h"

#include "model/background_element.h"
#include "zelkor_core/image_file_picture.h"
#include "zelkor_core/image_layer.h"

#include <QAction>
#include <QFileInfo>

#include <algorithm>

namespace {

// The size of the clipped image, or empty when the file does not read as an image.
QSize clippedImageSize(const QString& path, const QRectF& clip)
{
    if (!QFileInfo(path).isFile())
        return {};
    const ImageFilePicture read = readImageFilePicture(path, wholePixelRegion(clip));
    return read.picture.isNull() ? QSize() : read.size;
}

// True when the file reads as an image with at least one pixel where the element shows it. The
// picture itself is decoded: a header that announces a size says nothing about the data behind it.
bool isReadableImage(const BackgroundElement& element)
{
    return !clippedImageSize(element.getImageName(), element.getCropRect()).isEmpty();
}

void copyContent(BackgroundElement& target, const BackgroundElement& source)
{
    target.setImageId(source.getImageId());
    target.setImageName(source.getImageName());
    target.setScale(source.getScale());
    target.setPosition(source.getPosition());
    target.setCropRect(source.getCropRect());
    target.setFlags(source.getFlags());
}

bool isSet(const bitvector& ids, std::size_t index)
{
    return index < ids.size() && ids.test(index);
}

} // namespace

NewProjectBackgroundElementModel::NewProjectBackgroundElementModel(
    BackgroundElementPropertyModel* propertyModel, QObject* parent)
    : BackgroundElementModel(propertyModel, parent)
{
    updateActions();
    retranslate();
}

NewProjectBackgroundElementModel::~NewProjectBackgroundElementModel() = default;

int NewProjectBackgroundElementModel::count() const
{
    return static_cast<int>(m_elements.size());
}

Archive::ObjectId NewProjectBackgroundElementModel::idAt(int index) const
{
    return static_cast<Archive::ObjectId>(index);
}

const BackgroundElement* NewProjectBackgroundElementModel::element(Archive::ObjectId id) const
{
    return id < m_elements.size() ? m_elements[id].get() : nullptr;
}

void NewProjectBackgroundElementModel::configureLayer(ImageLayer& layer, Archive::ObjectId id)
{
    const BackgroundElement* image = element(id);
    if (!image)
        return;
    layer.setImage(image->getImageName(), wholePixelRegion(image->getCropRect()));
    // A file that did not read gives a layer without a picture and without area.
    const QSize size = layer.imageSize().isValid() ? layer.imageSize() : QSize(0, 0);
    const double scale = image->getScale();
    layer.setRect(QRectF(image->getPosition(),
                         QSizeF(qRound(size.width() * scale), qRound(size.height() * scale))));
}

void NewProjectBackgroundElementModel::assignImageId(BackgroundElement& element)
{
    auto found = m_imageIds.find(element.getImageName());
    if (found == m_imageIds.end())
        found = m_imageIds.emplace(element.getImageName(), QUuid::createUuid()).first;
    element.setImageId(found->second);
}

void NewProjectBackgroundElementModel::addElement(const BackgroundElement& element)
{
    // The selection sets of the z-order operations hold one bit per image.
    if (m_elements.size() >= MaxElements || !isReadableImage(element))
        return;
    auto added = std::make_unique<BackgroundElement>();
    copyContent(*added, element);
    assignImageId(*added);
    m_elements.push_back(std::move(added));
    m_bounds.reset();
    rebuildLayers();
    setSelection(static_cast<Archive::ObjectId>(m_elements.size() - 1), Clear | Select);
    finishChange();
}

void NewProjectBackgroundElementModel::removeElements(const bitvector& ids)
{
    // The surviving images keep their selection at their new positions.
    const bitvector old = selection();
    bitvector kept(MaxElements);
    std::vector<std::unique_ptr<BackgroundElement>> remaining;
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        if (isSet(ids, i))
            continue;
        if (isSet(old, i))
            kept.set(remaining.size());
        remaining.push_back(std::move(m_elements[i]));
    }
    if (remaining.size() == m_elements.size())
        return;
    m_elements = std::move(remaining);
    m_bounds.reset();
    setSelection(kept, Clear | Select);
    rebuildLayers();
    finishChange();
}

void NewProjectBackgroundElementModel::replaceElement(Archive::ObjectId id,
                                                      const BackgroundElement& element)
{
    if (id >= m_elements.size() || !isReadableImage(element))
        return;
    BackgroundElement& target = *m_elements[id];
    copyContent(target, element);
    assignImageId(target);
    m_bounds.reset();
    rebuildLayers();
    finishChange();
}

void NewProjectBackgroundElementModel::clearElements()
{
    m_elements.clear();
    m_bounds.reset();
    clearSelection();
    rebuildLayers();
    finishChange();
}

void NewProjectBackgroundElementModel::offsetElements(const bitvector& ids, QPointF delta)
{
    // Nothing here reports the move, so the drawn images follow at once: the layers keep the
    // positions the drawing and the hit test use.
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        if (!isSet(ids, i))
            continue;
        m_elements[i]->setPosition(m_elements[i]->getPosition() + delta);
        if (const auto moved = layer(static_cast<Archive::ObjectId>(i)))
            moved->setPos(m_elements[i]->getPosition());
    }
    m_bounds.reset();
}

void NewProjectBackgroundElementModel::raiseElements(const bitvector& ids)
{
    const auto first = ids.find_first();
    const int target =
        first == bitvector::npos ? 1 : std::min(static_cast<int>(first) + 2, count());
    gatherElementsAt(ids, target);
}

void NewProjectBackgroundElementModel::lowerElements(const bitvector& ids)
{
    const auto first = ids.find_first();
    const int target = first == bitvector::npos ? 0 : std::max(static_cast<int>(first) - 1, 0);
    gatherElementsAt(ids, target);
}

void NewProjectBackgroundElementModel::moveElementsToTop(const bitvector& ids)
{
    gatherElementsAt(ids, count());
}

void NewProjectBackgroundElementModel::moveElementsToBottom(const bitvector& ids)
{
    gatherElementsAt(ids, 0);
}

void NewProjectBackgroundElementModel::gatherElementsAt(const bitvector& ids, int target)
{
    std::vector<std::unique_ptr<BackgroundElement>> before;
    std::vector<std::unique_ptr<BackgroundElement>> block;
    std::vector<std::unique_ptr<BackgroundElement>> after;
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        if (isSet(ids, i))
            block.push_back(std::move(m_elements[i]));
        else if (static_cast<int>(i) < target)
            before.push_back(std::move(m_elements[i]));
        else
            after.push_back(std::move(m_elements[i]));
    }
    bitvector gathered(MaxElements);
    m_elements.clear();
    for (auto& image : before)
        m_elements.push_back(std::move(image));
    for (auto& image : block) {
        gathered.set(m_elements.size());
        m_elements.push_back(std::move(image));
    }
    for (auto& image : after)
        m_elements.push_back(std::move(image));
    setSelection(gathered, Clear | Select);
    rebuildLayers();
    updateActions();
    updateAddAction();
    emit elementsChanged();
}

void NewProjectBackgroundElementModel::finishChange()
{
    updateActions();
    updateAddAction();
    emit elementsChanged();
}

void NewProjectBackgroundElementModel::updateAddAction()
{
    addAction()->setEnabled(m_elements.size() < MaxElements);
}

QRectF NewProjectBackgroundElementModel::bounds() const
{
    if (m_bounds)
        return *m_bounds;
    QRectF united(0, 0, 0, 0);
    for (const auto& image : m_elements) {
        const QSize size = clippedImageSize(image->getImageName(), image->getCropRect());
        if (size.isEmpty())
            continue;
        const double scale = image->getScale();
        united |= QRectF(image->getPosition(),
                         QSizeF(qRound(size.width() * scale), qRound(size.height() * scale)));
    }
    m_bounds = united;
    return united;
}
