// An overlay that asks a question: it finishes with a value (done, accept, reject), answers
// Return and Escape, refuses a close of its window by rejecting, and can block in exec until it
// hides.
#pragma once

#include "widgets/tovik_overlay_widget.h"

#include <QVariant>

class TovikOverlayDialog : public TovikOverlayWidget
{
    Q_OBJECT

public:
    explicit TovikOverlayDialog(QWidget* parent);

    // Shows the dialog and waits in a nested event loop until it hides or is destroyed; the
    // value it finished with, invalid when it was destroyed meanwhile.
    QVariant exec();
    void done(const QVariant& value);

    virtual void accept();
    virtual void reject();

signals:
    void finished(QVariant result);
    void hidden();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVariant m_result;
};
