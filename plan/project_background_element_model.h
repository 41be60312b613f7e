// The background images of the open project's canvas (layout 0): the model mirrors the layout's
// list of background elements, follows their commits through its own transponders and turns
// every edit into an undo command on the engine's undo manager (inside a helper, the helper's
// undo scope). The canvas helper makes one while it is shown.
#pragma once

#include "plan/background_element_model.h"

#include "archive/const_object_ptr.h"
#include "model/background_element.h"

#include <memory>
#include <vector>

class TovikAppEngine;
namespace Archive {
class ArrayChangeSignal;
class ArrayTransponder;
class ObjectChangeSignal;
class ObjectTransponder;
} // namespace Archive

class ProjectBackgroundElementModel : public BackgroundElementModel
{
    Q_OBJECT

public:
    ProjectBackgroundElementModel(TovikAppEngine& engine,
                                  BackgroundElementPropertyModel* propertyModel,
                                  QObject* parent = nullptr);
    ~ProjectBackgroundElementModel() override;

    int count() const override;
    Archive::ObjectId idAt(int index) const override;
    const BackgroundElement* element(Archive::ObjectId id) const override;
    void configureLayer(ImageLayer& layer, Archive::ObjectId id) override;
    void addElement(const BackgroundElement& element) override;
    void removeElements(const bitvector& ids) override;
    void replaceElement(Archive::ObjectId id, const BackgroundElement& element) override;
    void clearElements() override;
    void offsetElements(const bitvector& ids, QPointF delta) override;
    void raiseElements(const bitvector& ids) override;
    void lowerElements(const bitvector& ids) override;
    void moveElementsToTop(const bitvector& ids) override;
    void moveElementsToBottom(const bitvector& ids) override;
    QString storedImageFile(Archive::ObjectId id) const override;

private:
    void setElementOrder(const std::vector<Archive::ObjectId>& ids);
    void onElementsCommitted(const Archive::ArrayChangeSignal& signal);
    void onLayoutCommitted(const Archive::ObjectChangeSignal& signal);
    // The list position of an id; -1 when it is not listed.
    int indexOf(Archive::ObjectId id) const;
    void reorder(const bitvector& ids, Archive::ObjectId target);
    template <class Command> void push(std::unique_ptr<Command> command);

    TovikAppEngine& m_engine;
    std::vector<Archive::ObjectId> m_ids;
    std::vector<Archive::ConstObjectPtr<BackgroundElement>> m_elements;
    std::unique_ptr<Archive::ArrayTransponder> m_arrayTransponder;
    std::unique_ptr<Archive::ObjectTransponder> m_layoutTransponder;
};
