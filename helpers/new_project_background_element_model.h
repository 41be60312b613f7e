// The background images of a project that does not exist yet: kept in memory in z-order (bottom
// first), each image file given one image id on first use. The new-project helper copies them
// into the project when the user finishes.
#pragma once

#include "plan/background_element_model.h"

#include <QRectF>
#include <QString>
#include <QUuid>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class NewProjectBackgroundElementModel : public BackgroundElementModel
{
    Q_OBJECT

public:
    NewProjectBackgroundElementModel(BackgroundElementPropertyModel* propertyModel,
                                     QObject* parent = nullptr);
    ~NewProjectBackgroundElementModel() override;

    // Element ids are list positions.
    int count() const override;
    Archive::ObjectId idAt(int index) const override;
    const BackgroundElement* element(Archive::ObjectId id) const override;
    void configureLayer(ImageLayer& layer, Archive::ObjectId id) override;
    // Refused (nothing added, nothing emitted) at the capacity and for a file that does not
    // read as a non-empty image with the element's clip rectangle applied.
    void addElement(const BackgroundElement& element) override;
    void removeElements(const bitvector& ids) override;
    // Refused like addElement for a file that does not read as an image.
    void replaceElement(Archive::ObjectId id, const BackgroundElement& element) override;
    void clearElements() override;
    // Moves the images and their layers; no signal.
    void offsetElements(const bitvector& ids, QPointF delta) override;
    void raiseElements(const bitvector& ids) override;
    void lowerElements(const bitvector& ids) override;
    void moveElementsToTop(const bitvector& ids) override;
    void moveElementsToBottom(const bitvector& ids) override;

    // The union of the readable images' rectangles on the canvas; cached until the next change.
    QRectF bounds() const;

    const std::vector<std::unique_ptr<BackgroundElement>>& elements() const { return m_elements; }

private:
    // Puts the selected images, in their order, as one block at target (a position in the
    // present list) and makes the block the selection.
    void gatherElementsAt(const bitvector& ids, int target);
    void assignImageId(BackgroundElement& element);
    void finishChange();
    void updateAddAction();

    std::vector<std::unique_ptr<BackgroundElement>> m_elements;
    std::map<QString, QUuid> m_imageIds;
    mutable std::optional<QRectF> m_bounds;
};
