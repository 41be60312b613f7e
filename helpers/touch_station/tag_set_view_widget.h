// A checkable list of tag sets under a heading: the tag sets a touch station's Tags page shows.
#pragma once

#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

class QAbstractItemModel;
class QLabel;
class QListView;
class TagSetItemDelegate;

class TagSetViewWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    // The model (not owned) holds the tag set ids in Qt::UserRole.
    explicit TagSetViewWidget(QAbstractItemModel* model, QWidget* parent = nullptr);

    QListView* view() const { return m_view; }
    QLabel* heading() const { return m_heading; }
    TagSetItemDelegate* delegate() const { return m_delegate; }

    void retranslate() override;

private:
    QListView* m_view;
    QLabel* m_heading;
    TagSetItemDelegate* m_delegate;
    QAbstractItemModel* m_model;
};
