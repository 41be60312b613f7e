// A label whose plain text runs vertically: top to bottom (direction 0, the default, and any
// value other than 1) or bottom to top (direction 1). Layouts reserve a column as wide as the
// text is high and as high as the text is long.
#pragma once

#include <QLabel>

class VerticalLabel : public QLabel
{
public:
    explicit VerticalLabel(QWidget* parent = nullptr);

    void setDirection(int direction);
    int direction() const { return m_direction; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_direction = 0;
};
