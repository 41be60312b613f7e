// The application's timeline rows: the spaces of the edited scene's space tree (dependent
// sub-spaces only, each after its children) and the space groups within it, ordered by the
// spaces' display order, groups above their space by descending user number.
#pragma once

#include "widgets/scene/timeline/timeline_row_model.h"

#include <functional>

class TovikAppEngine;

class TovikTimelineRowModel : public TimelineRowModel
{
    Q_OBJECT
public:
    explicit TovikTimelineRowModel(TovikAppEngine* engine, QObject* parent = nullptr);
    ~TovikTimelineRowModel() override;

    // Where added elements go as the new selection: the scene editor's element editor.
    void setElementSelector(std::function<void(const bitvector&)> selector);

protected:
    std::vector<RowKey> buildRows() override;
    // The space's display-order value; 30 without one.
    virtual std::uint32_t orderKey(std::uint32_t spaceId) const;
    void selectElements(const bitvector& elementIds) override;
    // The element's template draws its icon at 24 x 24 with the element's values.
    QIcon makeElementIcon(std::uint32_t elementId) override;
    // The name of the element's template in the preset library.
    QString makeElementName(std::uint32_t elementId) override;

private:
    TovikAppEngine* m_engine;
    std::function<void(const bitvector&)> m_elementSelector;
};
