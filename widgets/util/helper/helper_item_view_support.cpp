#include "widgets/util/helper/helper_item_view_support.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

void configureHelperItemView(QAbstractItemView* view)
{
    view->setFrameShape(QFrame::NoFrame);
    view->setMouseTracking(true);
    view->setSelectionMode(QAbstractItemView::NoSelection);
}

void setHelperItemViewModel(QAbstractItemView* view, QAbstractItemModel* model,
                            QMetaObject::Connection& connection, QObject* context,
                            std::function<void(const QModelIndexList&)> report)
{
    QItemSelectionModel* previous = view->selectionModel();
    QObject::disconnect(connection);
    view->setModel(model);
    if (previous && previous != view->selectionModel())
        delete previous;
    if (QItemSelectionModel* selection = view->selectionModel()) {
        connection = QObject::connect(
            selection, &QItemSelectionModel::selectionChanged, context,
            [selection, report = std::move(report)] { report(selection->selectedIndexes()); });
    }
}

QVariant helperActivationValue(const QModelIndex& index, int role)
{
    return index.model() ? index.data(role) : QVariant();
}
