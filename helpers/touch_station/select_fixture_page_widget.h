// The tree of spaces and groups on the fixture page step: any number of them are selected, and
// every change of the selection reports the selected owners' keys. Collapsing a row deselects
// the rows it hides.
#pragma once

#include "model/interface/fixture_page_key.h"

#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

class QAbstractItemModel;
class QTreeView;
class SpaceGroupCache;
class SpaceItemDelegate;
class SpaceMetaData;

class SelectFixturePageWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    // The delegate's sources, not owned.
    SelectFixturePageWidget(const SpaceMetaData* spaceMetaData, const SpaceGroupCache& groups,
                            QWidget* parent = nullptr);

    // The coordinator's fixture page model: shown fully expanded.
    void setModel(QAbstractItemModel* model);
    QTreeView* view() const { return m_view; }
    SpaceItemDelegate* delegate() const { return m_delegate; }

signals:
    void selectionChanged(const Touch::FixturePageKeys& keys);

private:
    void emitSelection();
    void deselectDescendants(const QModelIndex& index);

    QTreeView* m_view;
    SpaceItemDelegate* m_delegate;
};
