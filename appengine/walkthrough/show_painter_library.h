// The walkthrough step that points at one card of the painter panel's main page and completes
// when that card's library is shown. Made, it turns the panel back to its main page so that
// the card can be seen. When the panel is hidden before the library was shown, the kind's
// onPainterHidden decides whether the walkthrough can go on.
#pragma once

#include "appengine/walkthrough/walkthrough_step.h"

#include <QPointer>

class ShowPainterLibrary : public WalkthroughStep
{
    Q_OBJECT

public:
    ShowPainterLibrary(TovikAppEngine& engine, const QString& buttonName,
                       const QString& libraryName, QObject* parent = nullptr);
    ~ShowPainterLibrary() override;

    QWidget* targetWidget() const override;
    WalkthroughAlignment toolTipAlignment() const override;
    WalkthroughAlignment targetAnchor() const override;
    bool handleEvent(QObject* receiver, QEvent* event) override;

    QWidget* painterWidget() const { return m_painter.data(); }
    QWidget* libraryWidget() const { return m_library.data(); }

protected:
    // The painter panel was hidden while its library was not shown; nothing by default.
    virtual void onPainterHidden();

    TovikAppEngine& engine() const { return m_engine; }

private:
    TovikAppEngine& m_engine;
    QPointer<QWidget> m_painter;
    QPointer<QWidget> m_button;
    QPointer<QWidget> m_library;
    bool m_libraryShown = false;
};
