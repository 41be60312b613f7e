// A combo box that only shows its current item (text and icon): it cannot be opened, focused,
// scrolled or hovered. Wheel events travel on to the parent, so a scrolling page under the
// mouse keeps scrolling.
#pragma once

#include <QComboBox>

class ReadOnlyComboBox : public QComboBox
{
public:
    explicit ReadOnlyComboBox(QWidget* parent = nullptr);

    void showPopup() override;
    void hidePopup() override;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
