// A frameless numbered list on whose slots cards are dropped (never between them).
#pragma once

#include <QListView>

class TransformLookupItemDelegate;

class TransformLookupListView : public QListView
{
    Q_OBJECT

public:
    // The delegate becomes the view's own when it has no parent.
    TransformLookupListView(TransformLookupItemDelegate* delegate, QWidget* parent);

    TransformLookupItemDelegate* lookupDelegate() const { return m_delegate; }

protected:
    bool event(QEvent* event) override;

private:
    TransformLookupItemDelegate* m_delegate;
};
