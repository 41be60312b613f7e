// A thin separator line, horizontal (the default) or vertical, that stretches along its length
// and keeps its thickness.
#pragma once

#include "zelkor_widgets/proxy_widget.h"

#include <QFrame>

class LineWidget : public ProxyWidget<QFrame>
{
public:
    explicit LineWidget(QWidget* parent = nullptr);
    explicit LineWidget(Qt::Orientation orientation, QWidget* parent = nullptr);

    void setOrientation(Qt::Orientation orientation);
    Qt::Orientation orientation() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int thickness() const;
};
