#include "zelkor_widgets/kit_utilities.h"

#include "zelkor_widgets/special_value_text_selector.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QLayout>
#include <QWidget>

QColor interpolateColour(const QColor& from, const QColor& to, double fraction)
{
    if (from == to || fraction <= 0.0)
        return from;
    if (fraction >= 1.0)
        return to;
    if (!from.isValid()) {
        QColor result = to;
        if (result.isValid())
            result.setAlphaF(fraction);
        return result;
    }
    if (!to.isValid()) {
        QColor result = from;
        result.setAlphaF(1.0 - fraction);
        return result;
    }
    qreal fr, fg, fb, fa, tr, tg, tb, ta;
    from.getRgbF(&fr, &fg, &fb, &fa);
    to.getRgbF(&tr, &tg, &tb, &ta);
    return QColor::fromRgbF(fr + (tr - fr) * fraction, fg + (tg - fg) * fraction,
                            fb + (tb - fb) * fraction, fa + (ta - fa) * fraction);
}

void setLayoutAlignment(QLayout* layout, QWidget* widget, Qt::Alignment alignment)
{
    if (!layout || !widget)
        return;
    const int index = layout->indexOf(widget);
    if (index < 0)
        return;
    if (QLayoutItem* item = layout->itemAt(index))
        item->setAlignment(alignment);
}

void loadApplicationFont(const QString& path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    QFontDatabase::addApplicationFontFromData(file.readAll());
}

void setFontPointSize(QWidget* widget, int pointSize)
{
    if (!widget)
        return;
    QFont font = widget->font();
    font.setPointSize(pointSize);
    widget->setFont(font);
}

void installSpecialValueTextSelector(QAbstractSpinBox* spinBox)
{
    if (spinBox)
        new SpecialValueTextSelector(spinBox);
}

void withoutIcons(QDialogButtonBox* buttons)
{
    if (!buttons)
        return;
    for (QAbstractButton* button : buttons->buttons())
        withoutIcon(button);
}

void disconnectDescendants(QObject* owner)
{
    QObject::disconnect(owner, nullptr, owner, nullptr);
    for (QObject* descendant : owner->findChildren<QObject*>())
        QObject::disconnect(descendant, nullptr, owner, nullptr);
}

const QKeySequence& ctrlShiftSKeySequence()
{
    static const QKeySequence sequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    return sequence;
}

const QKeySequence& altShiftTabKeySequence()
{
    static const QKeySequence sequence(Qt::ALT | Qt::SHIFT | Qt::Key_Tab);
    return sequence;
}

const QKeySequence& altTabKeySequence()
{
    static const QKeySequence sequence(Qt::ALT | Qt::Key_Tab);
    return sequence;
}
