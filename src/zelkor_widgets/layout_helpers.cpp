#include "zelkor_widgets/layout_helpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QSpacerItem>
#include <QWidget>

#include <algorithm>

void clearLayout(QLayout* layout)
{
    if (!layout)
        return;
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QLayout* nested = item->layout()) {
            clearLayout(nested);
            nested->deleteLater();
        } else if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        // A nested layout is its own item and is deleted later above.
        if (item->layout() == nullptr)
            delete item;
    }
}

void alignFormLabels(QGridLayout* grid)
{
    for (int row = 0; row < grid->rowCount(); ++row) {
        QLayoutItem* item = grid->itemAtPosition(row, 0);
        if (!item || item == grid->itemAtPosition(row, 1))
            continue;
        if (qobject_cast<QLabel*>(item->widget()))
            item->setAlignment(Qt::AlignRight | Qt::AlignHCenter | Qt::AlignVCenter);
    }
    grid->invalidate();
}

void alignFormFields(QGridLayout* grid)
{
    for (int row = 0; row < grid->rowCount(); ++row) {
        QLayoutItem* item = grid->itemAtPosition(row, 1);
        if (!item || item == grid->itemAtPosition(row, 0))
            continue;
        const QWidget* widget = item->widget();
        const bool fixedWidth =
            widget && !(widget->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag);
        if (fixedWidth || item->layout())
            item->setAlignment(Qt::AlignLeft | Qt::AlignHCenter | Qt::AlignVCenter);
    }
    grid->setColumnStretch(1, 1);
    grid->invalidate();
}

void addBottomSpacer(QGridLayout* grid)
{
    const int column = std::max(0, grid->columnCount() - 1);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding),
                  grid->rowCount(), column);
}

int equalizeLabelColumns(std::vector<QGridLayout*>& grids, int minimumWidth)
{
    int width = minimumWidth;
    for (QGridLayout* grid : grids) {
        for (int row = 0; row < grid->rowCount(); ++row) {
            QLayoutItem* label = grid->itemAtPosition(row, 0);
            if (label && label != grid->itemAtPosition(row, 1)) {
                width = std::max(width, label->minimumSize().width());
                break;
            }
        }
    }
    for (QGridLayout* grid : grids)
        grid->setColumnMinimumWidth(0, width);
    return width;
}

void setWidgetMargins(QWidget* widget, int margin)
{
    widget->setContentsMargins(margin, margin, margin, margin);
}

void setLayoutMargins(QLayout* layout, int margin)
{
    layout->setContentsMargins(margin, margin, margin, margin);
}

void clearLayoutMargins(QLayout* layout)
{
    layout->setContentsMargins(0, 0, 0, 0);
}

void setRetainSizeWhenHidden(QWidget* widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

namespace {

int effectiveMinimum(int minimum, QSizePolicy::Policy policy, int minimumHint, int hint,
                     int maximum)
{
    int result = 0;
    if (minimum > 0)
        result = minimum;
    else if (policy != QSizePolicy::Ignored)
        result = (policy & QSizePolicy::ShrinkFlag) || minimumHint >= hint ? minimumHint : hint;
    return std::max(0, std::min(result, maximum));
}

int effectiveMaximum(int maximum, QSizePolicy::Policy policy, int minimum, int hint,
                     int minimumHint)
{
    if (maximum == QWIDGETSIZE_MAX && !(policy & QSizePolicy::GrowFlag))
        return std::max(minimum, std::max(hint, minimumHint));
    return maximum;
}

} // namespace

QSize effectiveMinimumSize(const QWidget* widget)
{
    const QSize minimum = widget->minimumSize();
    const QSize minimumHint = widget->minimumSizeHint();
    const QSize hint = widget->sizeHint();
    const QSize maximum = widget->maximumSize();
    const QSizePolicy policy = widget->sizePolicy();
    return QSize(effectiveMinimum(minimum.width(), policy.horizontalPolicy(), minimumHint.width(),
                                  hint.width(), maximum.width()),
                 effectiveMinimum(minimum.height(), policy.verticalPolicy(), minimumHint.height(),
                                  hint.height(), maximum.height()));
}

QSize effectiveMaximumSize(const QWidget* widget)
{
    const QSize minimum = widget->minimumSize();
    const QSize minimumHint = widget->minimumSizeHint();
    const QSize hint = widget->sizeHint();
    const QSize maximum = widget->maximumSize();
    const QSizePolicy policy = widget->sizePolicy();
    return QSize(effectiveMaximum(maximum.width(), policy.horizontalPolicy(), minimum.width(),
                                  hint.width(), minimumHint.width()),
                 effectiveMaximum(maximum.height(), policy.verticalPolicy(), minimum.height(),
                                  hint.height(), minimumHint.height()));
}
