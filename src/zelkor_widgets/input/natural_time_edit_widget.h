// A line edit in which a duration (or, when allowed, a clock time) is typed the way people
// write it. The value is a whole number of milliseconds, reported by timeChanged while the user
// types; the text becomes canonical when editing ends. Setting the time or clearing the field
// never emits.
#pragma once

#include "zelkor_core/durations.h"

#include <QLineEdit>

#include <limits>

class NaturalTimeValidator;

class NaturalTimeEditWidget : public QLineEdit
{
    Q_OBJECT
public:
    // The value of an empty field.
    static constexpr millisecs noTime = std::numeric_limits<int>::max();

    NaturalTimeEditWidget(millisecs time, int decimals, QWidget* parent = nullptr);
    explicit NaturalTimeEditWidget(QWidget* parent = nullptr);

    millisecs time() const { return m_time; }
    int decimals() const { return m_decimals; }
    void setDecimals(int decimals);
    bool isCompact() const { return m_compact; }
    void setCompact(bool compact);
    int frameRate() const { return m_frameRate; }
    // 0 shows decimal fractions; 24, 25 or 30 show frame numbers.
    void setFrameRate(int frameRate);
    NaturalTimeValidator* timeValidator() const { return m_validator; }

    QSize sizeHint() const override;
    // Room for the value shown (as it is set, not as it is typed).
    QSize minimumSizeHint() const override;

public slots:
    void clear();
    void setTime(millisecs newTime);
    // The text comes only from the time.
    void setText(const QString& text);

signals:
    void timeChanged(millisecs time);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void updateText();
    void onTextEdited();
    void onEditingFinished();

    millisecs m_time;
    millisecs m_emittedTime;
    int m_decimals;
    bool m_compact = true;
    NaturalTimeValidator* m_validator;
    bool m_editing = false;
    bool m_selectOnRelease = false;
    int m_frameRate = 0;
    int m_shownLength = 0;
};
