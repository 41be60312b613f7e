// FunctionRangeButton: one range of a function on the function editor card, a word-wrapped push
// button coloured by how much of the selection lies in the range.
#pragma once

#include <QWidget>

#include <cstdint>

class FunctionRangeButton : public QWidget
{
    Q_OBJECT
public:
    enum State : std::int32_t {
        None = 0,    // no selected value lies in the range
        Partial = 1, // some values lie in it, others in other ranges
        Full = 2     // the only range in use
    };

    explicit FunctionRangeButton(QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    std::int32_t state() const { return m_state; }
    void setState(std::int32_t state);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_text;
    std::int32_t m_state = None;
};
