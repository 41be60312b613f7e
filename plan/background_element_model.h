// The live model of a canvas's background images: one image layer per image in a compositor that
// the arrange scene paints as its background, the user's selection of images (one bit per
// element id) and the editing actions. Where the images live and how edits are stored is left to
// subclasses. GUI thread only.
#pragma once

#include "archive/object_base.h"
#include "zelkor_core/containers/bitvector.h"

#include <QFlags>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSize>

#include <map>
#include <memory>

class ArrangeBackgroundElementScene;
class BackgroundElement;
class BackgroundElementPropertyModel;
class ImageLayer;
class LayerCompositor;
class QAction;

class BackgroundElementModel : public QObject
{
    Q_OBJECT

public:
    // The capacity of the background element kind: every element id fits a selection bit.
    static constexpr std::size_t MaxElements = 300;

    enum SelectionFlag { Select = 1, Deselect = 2, Clear = 4 };
    Q_DECLARE_FLAGS(SelectionFlags, SelectionFlag)

    BackgroundElementModel(BackgroundElementPropertyModel* propertyModel, QObject* parent);
    ~BackgroundElementModel() override;

    virtual int count() const = 0;
    virtual Archive::ObjectId idAt(int index) const = 0;
    // Null when the id is not listed.
    virtual const BackgroundElement* element(Archive::ObjectId id) const = 0;
    virtual void configureLayer(ImageLayer& layer, Archive::ObjectId id) = 0;
    virtual void addElement(const BackgroundElement& element) = 0;
    virtual void removeElements(const bitvector& ids) = 0;
    virtual void replaceElement(Archive::ObjectId id, const BackgroundElement& element) = 0;
    virtual void clearElements() = 0;
    virtual void offsetElements(const bitvector& ids, QPointF delta) = 0;
    virtual void raiseElements(const bitvector& ids) = 0;
    virtual void lowerElements(const bitvector& ids) = 0;
    virtual void moveElementsToTop(const bitvector& ids) = 0;
    virtual void moveElementsToBottom(const bitvector& ids) = 0;
    // The file the owner keeps of a listed element's image, empty when it keeps none.
    virtual QString storedImageFile(Archive::ObjectId id) const;

    // The top-most element whose layer contains the scene point, or no id.
    Archive::ObjectId elementAt(QPointF position) const;
    // The layer of a listed element; null for an id without one.
    std::shared_ptr<ImageLayer> layer(Archive::ObjectId id) const;
    const std::shared_ptr<LayerCompositor>& compositor() const { return m_compositor; }

    void setSelection(Archive::ObjectId id, SelectionFlags flags);
    void setSelection(const bitvector& ids, SelectionFlags flags);
    void clearSelection();
    bool isSelected(Archive::ObjectId id) const;
    const bitvector& selection() const { return m_selection; }
    // The union of the selected layers' rectangles; empty when nothing is selected.
    QRectF selectedRect() const;
    // Every listed id.
    bitvector allElementIds() const;
    void offsetAllElements(QPointF delta);

    // Dragging: moves the selected layers by delta from their stored positions; with commit the
    // elements themselves are offset.
    void moveSelected(QPointF delta, bool commit);
    void restoreSelected();

    // Gives the arrange scene the canvas size and its scene rectangle.
    void setCanvasSize(const QSize& size);
    QSize canvasSize() const { return m_canvasSize; }

    // The element edit: a new element or the one selected element goes into the property model;
    // committing builds the element from it and adds or replaces it. An open edit blocks both
    // starts.
    void startNewElement();
    void editSelectedElement();
    void commitEdit();
    void endEdit();
    bool isEditing() const { return m_editing; }
    // The element being edited; no id while a new element is made.
    Archive::ObjectId editId() const { return m_editId; }

    // Sets the nine action texts.
    void retranslate();
    // Sets the action icons from the theme; the owner calls it when the style changes.
    void updateStyle();
    // Rebuilds the layers from the listed elements, top-most first, reusing layers by id.
    void rebuildLayers();
    // Enables the actions by the element count and the selection.
    void updateActions();

    QAction* addAction() const { return m_add; }
    QAction* configureAction() const { return m_configure; }
    QAction* editAction() const { return m_edit; }
    QAction* deleteAction() const { return m_delete; }
    QAction* clearAction() const { return m_clear; }
    QAction* raiseAction() const { return m_raise; }
    QAction* lowerAction() const { return m_lower; }
    QAction* toTopAction() const { return m_toTop; }
    QAction* toBottomAction() const { return m_toBottom; }
    BackgroundElementPropertyModel* propertyModel() const { return m_propertyModel; }
    ArrangeBackgroundElementScene* scene() const { return m_scene; }

signals:
    void editStarted();
    void elementsChanged();

private:
    int selectedCount() const;
    void selectionChanged();

    BackgroundElementPropertyModel* m_propertyModel;
    QAction* m_add;
    QAction* m_configure;
    QAction* m_edit;
    QAction* m_delete;
    QAction* m_clear;
    QAction* m_raise;
    QAction* m_lower;
    QAction* m_toTop;
    QAction* m_toBottom;
    bitvector m_selection;
    std::shared_ptr<LayerCompositor> m_compositor;
    std::map<Archive::ObjectId, std::shared_ptr<ImageLayer>> m_layers;
    QSize m_canvasSize;
    ArrangeBackgroundElementScene* m_scene;
    Archive::ObjectId m_editId = Archive::INVALID_OBJECT;
    bool m_editing = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(BackgroundElementModel::SelectionFlags)
