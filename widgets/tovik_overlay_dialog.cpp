#include "widgets/tovik_overlay_dialog.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>

TovikOverlayDialog::TovikOverlayDialog(QWidget* parent) : TovikOverlayWidget(parent)
{
    setFrameSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
}

QVariant TovikOverlayDialog::exec()
{
    m_result = QVariant();
    QPointer<TovikOverlayDialog> guard(this);
    QEventLoop loop;
    connect(this, &TovikOverlayDialog::hidden, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    show();
    // A dialog that could not show (or hid at once) must not leave the caller waiting.
    if (!guard.isNull() && isVisible())
        loop.exec();
    if (guard.isNull())
        return QVariant();
    return m_result;
}

void TovikOverlayDialog::done(const QVariant& value)
{
    m_result = value;
    // A listener may delete the dialog on its answer (a promise that owns it does).
    QPointer<TovikOverlayDialog> guard(this);
    emit finished(m_result);
    if (guard)
        hide();
}

void TovikOverlayDialog::accept()
{
    done(QVariant());
}

void TovikOverlayDialog::reject()
{
    done(QVariant());
}

void TovikOverlayDialog::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        event->accept();
        break;
    case Qt::Key_Escape:
        reject();
        event->accept();
        break;
    default:
        break;
    }
}

bool TovikOverlayDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window() && event->type() == QEvent::Close) {
        reject();
        event->ignore();
        return true;
    }
    return TovikOverlayWidget::eventFilter(watched, event);
}

void TovikOverlayDialog::hideEvent(QHideEvent* event)
{
    TovikOverlayWidget::hideEvent(event);
    // A minimised window hides its children for a while; the question stays open.
    if (!event->spontaneous())
        emit hidden();
}
