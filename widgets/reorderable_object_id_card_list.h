// An ordered list of project object ids shown as cards that the user puts in order by dragging.
// Every new order is reported through idsChanged; the list writes it nowhere itself.
#pragma once

#include "archive/object_base.h"
#include "zelkor_widgets/reorderable_widget_container.h"

#include <QString>

#include <functional>
#include <vector>

class ReorderableObjectIdCardList : public ReorderableWidgetContainer
{
    Q_OBJECT
public:
    using CardText = std::function<QString(Archive::ObjectId)>;

    explicit ReorderableObjectIdCardList(QWidget* parent = nullptr);

    const std::vector<Archive::ObjectId>& ids() const { return m_ids; }
    // Shows one card per id, in order, titled by cardText. Equal ids keep the present cards.
    // Reports nothing.
    void setIds(const std::vector<Archive::ObjectId>& ids, const CardText& cardText);

signals:
    void idsChanged(std::vector<Archive::ObjectId> ids);

private:
    void moveId(int from, int to);

    std::vector<Archive::ObjectId> m_ids;
};
