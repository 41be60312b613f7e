// A checkable button with a disclosure arrow that shows a group of widgets while it is checked
// and hides them while it is not. It controls the widgets without owning them; subclasses change
// the look through the drawing hooks.
#pragma once

#include <QAbstractButton>
#include <QMetaObject>

#include <map>

class QStyleOptionButton;

class ProgressiveDisclosureButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ProgressiveDisclosureButton(QWidget* parent = nullptr);

    // Controls the widget from now on: it is shown while the button is checked, hidden otherwise.
    void addWidget(QWidget* widget);
    // Releases the widget and shows it.
    void removeWidget(QWidget* widget);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    virtual void initButtonOption(QStyleOptionButton* option);
    virtual void drawBackground(QPainter* painter, const QStyleOptionButton& option);
    virtual void drawIndicator(QPainter* painter, const QStyleOptionButton& option);
    virtual void drawLabel(QPainter* painter, const QStyleOptionButton& option);
    virtual void drawFocus(QPainter* painter);

    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;
    bool event(QEvent* event) override;

private:
    // Gives the button text the colours of label text.
    void updatePalette();
    void widgetDestroyed(QWidget* widget);
    // Shows the controlled widgets while checked and hides them otherwise.
    void showWidgets();

    // The controlled widgets (ordered by address) and their destruction watches.
    std::map<QWidget*, QMetaObject::Connection> m_widgets;
    int m_spacing = 2;
};
