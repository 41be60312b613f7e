// What the list and tree pages share about their item view: the view's setup, installing a model
// with one followed selection model, and the data a click activates.
#pragma once

#include <QMetaObject>
#include <QModelIndexList>
#include <QVariant>

#include <functional>

class QAbstractItemModel;
class QAbstractItemView;
class QModelIndex;
class QObject;

// No frame, mouse tracking, no selection.
void configureHelperItemView(QAbstractItemView* view);

// Installs the model, deletes the view's previous selection model and connects the new one so that
// every selection change calls `report` with the selected indexes; `connection` holds the link.
void setHelperItemViewModel(QAbstractItemView* view, QAbstractItemModel* model,
                            QMetaObject::Connection& connection, QObject* context,
                            std::function<void(const QModelIndexList&)> report);

// The index's data for the role; invalid for an index without a model.
QVariant helperActivationValue(const QModelIndex& index, int role);
