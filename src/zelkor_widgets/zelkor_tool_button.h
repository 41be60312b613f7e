// A tool button that follows the visibility of its default action: hidden while the action is,
// from its first polish on. Set to elide, it may be laid out narrower than its text and then
// shortens the text at its end with an ellipsis; its tool tip keeps the whole text.
#pragma once

#include <QToolButton>

class ZelkorToolButton : public QToolButton
{
public:
    explicit ZelkorToolButton(QWidget* parent = nullptr);

    bool elidesText() const { return m_elidesText; }
    void setElidesText(bool elides);
    // Eliding, room for the icon and an ellipsis; otherwise the whole text.
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void actionEvent(QActionEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void followDefaultAction();
    // What the button needs beyond its text: icon, padding and frame.
    int widthBesideText() const;

    bool m_elidesText = false;
};
