#include "background_element_model.h"

#include "appengine/style_hooks.h"
#include "model/background_element.h"
#include "plan/arrange_background_element_scene.h"
#include "plan/background_element_property_model.h"
#include "widgets/theme_icons.h"
#include "zelkor_core/image_layer.h"
#include "zelkor_core/layer_compositor.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QPalette>

BackgroundElementModel::BackgroundElementModel(BackgroundElementPropertyModel* propertyModel,
                                               QObject* parent)
    : QObject(parent), m_propertyModel(propertyModel), m_add(new QAction(this)),
      m_configure(new QAction(this)), m_edit(new QAction(this)), m_delete(new QAction(this)),
      m_clear(new QAction(this)), m_raise(new QAction(this)), m_lower(new QAction(this)),
      m_toTop(new QAction(this)), m_toBottom(new QAction(this)), m_selection(MaxElements),
      m_compositor(std::make_shared<LayerCompositor>()),
      m_scene(new ArrangeBackgroundElementScene(this, this))
{
    m_scene->setLayerCompositor(m_compositor);
    for (QAction* action : {m_delete, m_raise, m_lower, m_toTop, m_toBottom})
        action->setEnabled(false);
    connect(m_add, &QAction::triggered, this, [this] { startNewElement(); });
    connect(m_edit, &QAction::triggered, this, [this] { editSelectedElement(); });
    connect(m_delete, &QAction::triggered, this, [this] { removeElements(m_selection); });
    connect(m_clear, &QAction::triggered, this, [this] { clearElements(); });
    connect(m_raise, &QAction::triggered, this, [this] { raiseElements(m_selection); });
    connect(m_lower, &QAction::triggered, this, [this] { lowerElements(m_selection); });
    connect(m_toTop, &QAction::triggered, this, [this] { moveElementsToTop(m_selection); });
    connect(m_toBottom, &QAction::triggered, this, [this] { moveElementsToBottom(m_selection); });
}

BackgroundElementModel::~BackgroundElementModel()
{
    m_layers.clear();
    m_compositor.reset();
}

void BackgroundElementModel::retranslate()
{
    const auto tr = [](const char* text) {
        return QCoreApplication::translate("BackgroundElementModel", text);
    };
    StyleHooks::setActionText(m_add, tr("Add a background..."),
                              tr("Import background images for the canvas"));
    StyleHooks::setActionText(m_configure, tr("Edit background..."),
                              tr("Configure background images"));
    StyleHooks::setActionText(m_edit, tr("Edit"), tr("Replace the selected image"));
    StyleHooks::setActionText(m_delete, tr("Delete"),
                              tr("Remove the selected image from background"));
    StyleHooks::setActionText(m_clear, tr("Clear background"), tr("Remove background from canvas"));
    StyleHooks::setActionText(m_raise, tr("Raise"), tr("Raise the selected image"));
    StyleHooks::setActionText(m_lower, tr("Lower"), tr("Lower the selected image"));
    StyleHooks::setActionText(m_toTop, tr("Bring to top"),
                              tr("Bring the selected images to the top"));
    StyleHooks::setActionText(m_toBottom, tr("Send to bottom"),
                              tr("Send the selected images to the bottom"));
}

void BackgroundElementModel::updateStyle()
{
    const QBrush base = QApplication::palette().brush(QPalette::Current, QPalette::Base);
    m_scene->setOutsideBrush(base);
    // The view caches its background: an image with transparent parts that is dragged leaves
    // trails unless the scene paints the ground under the images itself.
    m_scene->setBackgroundBrush(base);
    const ThemeIconVariant normal{QIcon::Normal, QIcon::Off};
    const ThemeIconVariant disabled{QIcon::Disabled, QIcon::Off};
    m_add->setIcon(createThemeIcon(u"add", {normal}));
    m_edit->setIcon(createThemeIcon(u"edit", {normal}));
    m_delete->setIcon(createThemeIcon(u"delete", {normal, disabled}));
    m_raise->setIcon(createThemeIcon(u"raise", {normal, disabled}));
    m_lower->setIcon(createThemeIcon(u"lower", {normal, disabled}));
    m_toTop->setIcon(createThemeIcon(u"send_to_front", {normal, disabled}));
    m_toBottom->setIcon(createThemeIcon(u"send_to_back", {normal, disabled}));
}

int BackgroundElementModel::selectedCount() const
{
    return static_cast<int>(m_selection.count());
}

void BackgroundElementModel::updateActions()
{
    const bool any = count() > 0;
    const int selected = selectedCount();
    for (QAction* action : {m_configure, m_clear}) {
        action->setVisible(any);
        action->setEnabled(any);
    }
    for (QAction* action : {m_delete, m_toTop, m_toBottom})
        action->setEnabled(selected > 0);
    for (QAction* action : {m_edit, m_raise, m_lower})
        action->setEnabled(selected == 1);
}

void BackgroundElementModel::rebuildLayers()
{
    std::map<Archive::ObjectId, std::shared_ptr<ImageLayer>> old;
    old.swap(m_layers);
    std::shared_ptr<ImageLayer> previous;
    for (int i = count() - 1; i >= 0; --i) {
        const Archive::ObjectId id = idAt(i);
        std::shared_ptr<ImageLayer> layer;
        const auto found = old.find(id);
        if (found != old.end()) {
            layer = found->second;
            old.erase(found);
        } else {
            layer = m_compositor->addLayer<ImageLayer>();
            layer->setScaleMode(ImageLayer::Stretch);
        }
        configureLayer(*layer, id);
        // Top-most first: each further layer goes directly below the one placed before it.
        m_compositor->moveLayerBefore(layer, previous);
        previous = layer;
        m_layers[id] = layer;
    }
    for (auto& entry : old)
        m_compositor->removeLayer(entry.second);
}

Archive::ObjectId BackgroundElementModel::elementAt(QPointF position) const
{
    for (int k = 0; k < count(); ++k) {
        const Archive::ObjectId id = idAt(count() - 1 - k);
        const auto found = m_layers.find(id);
        if (found != m_layers.end() && found->second->rect().contains(position))
            return id;
    }
    return Archive::INVALID_OBJECT;
}

std::shared_ptr<ImageLayer> BackgroundElementModel::layer(Archive::ObjectId id) const
{
    const auto found = m_layers.find(id);
    return found == m_layers.end() ? nullptr : found->second;
}

void BackgroundElementModel::setSelection(Archive::ObjectId id, SelectionFlags flags)
{
    bitvector ids(MaxElements);
    if (id < MaxElements)
        ids.set(id);
    setSelection(ids, flags);
}

void BackgroundElementModel::setSelection(const bitvector& ids, SelectionFlags flags)
{
    if (flags & Clear)
        m_selection.reset();
    for (auto bit = ids.find_first(); bit != bitvector::npos && bit < MaxElements;
         bit = ids.find_next(bit)) {
        if (flags & Select)
            m_selection.set(bit);
        else if (flags & Deselect)
            m_selection.reset(bit);
    }
    selectionChanged();
}

void BackgroundElementModel::clearSelection()
{
    if (m_selection.none())
        return;
    m_selection.reset();
    selectionChanged();
}

void BackgroundElementModel::selectionChanged()
{
    // The outlines of the selection are drawn in the foreground.
    m_scene->invalidate(QRectF(), QGraphicsScene::AllLayers);
    updateActions();
}

bool BackgroundElementModel::isSelected(Archive::ObjectId id) const
{
    return id < m_selection.size() && m_selection.test(id);
}

QRectF BackgroundElementModel::selectedRect() const
{
    QRectF rect;
    for (auto bit = m_selection.find_first(); bit != bitvector::npos;
         bit = m_selection.find_next(bit)) {
        if (const auto found = layer(static_cast<Archive::ObjectId>(bit)))
            rect |= found->rect();
    }
    return rect;
}

bitvector BackgroundElementModel::allElementIds() const
{
    bitvector ids(static_cast<std::size_t>(count()));
    for (int i = 0; i < count(); ++i) {
        const Archive::ObjectId id = idAt(i);
        if (id >= ids.size())
            ids.resize(static_cast<std::size_t>(id) + 1);
        ids.set(id);
    }
    return ids;
}

void BackgroundElementModel::offsetAllElements(QPointF delta)
{
    offsetElements(allElementIds(), delta);
    rebuildLayers();
    emit elementsChanged();
}

void BackgroundElementModel::moveSelected(QPointF delta, bool commit)
{
    if (commit) {
        offsetElements(m_selection, delta);
        return;
    }
    for (auto bit = m_selection.find_first(); bit != bitvector::npos;
         bit = m_selection.find_next(bit)) {
        const auto id = static_cast<Archive::ObjectId>(bit);
        const BackgroundElement* stored = element(id);
        if (const auto found = layer(id); found && stored)
            found->setPos(stored->getPosition() + delta);
    }
}

void BackgroundElementModel::restoreSelected()
{
    moveSelected(QPointF(), false);
}

void BackgroundElementModel::setCanvasSize(const QSize& size)
{
    m_canvasSize = size;
    m_scene->setCanvasSize(size);
}

QString BackgroundElementModel::storedImageFile(Archive::ObjectId) const
{
    return QString();
}

void BackgroundElementModel::startNewElement()
{
    if (m_editing)
        return;
    m_editId = Archive::INVALID_OBJECT;
    m_editing = true;
    if (m_propertyModel)
        m_propertyModel->reset();
    emit editStarted();
}

void BackgroundElementModel::editSelectedElement()
{
    if (m_editing || selectedCount() != 1)
        return;
    const auto id = static_cast<Archive::ObjectId>(m_selection.find_first());
    const BackgroundElement* stored = element(id);
    if (!stored)
        return;
    m_editId = id;
    m_editing = true;
    if (m_propertyModel)
        m_propertyModel->loadFromElement(*stored, storedImageFile(id));
    emit editStarted();
}

namespace {

// A re-edited image keeps its picture where it was on the canvas: the position names the
// top-left corner of the shown part, so a crop whose corner moved moves the position by as
// much, and the pixel at the former corner stays in place (also when the scale changed). A
// different file keeps the position as it is.
QPointF positionKeepingThePicture(const BackgroundElement& stored, const BackgroundElement& built)
{
    if (stored.getImageName() != built.getImageName())
        return built.getPosition();
    // The crop as the property model loaded it, in whole pixels.
    const QPointF loadedCorner(qRound(stored.getCropRect().x()), qRound(stored.getCropRect().y()));
    return built.getPosition() + (built.getCropRect().topLeft() - loadedCorner) * built.getScale();
}

} // namespace

void BackgroundElementModel::commitEdit()
{
    if (!m_editing)
        return;
    if (m_propertyModel) {
        BackgroundElement built = m_propertyModel->toElement();
        if (m_editId == Archive::INVALID_OBJECT) {
            addElement(built);
        } else {
            if (const BackgroundElement* stored = element(m_editId))
                built.setPosition(positionKeepingThePicture(*stored, built));
            replaceElement(m_editId, built);
        }
        m_propertyModel->setImagePath(QString());
    }
    m_editing = false;
}

void BackgroundElementModel::endEdit()
{
    m_editing = false;
}
