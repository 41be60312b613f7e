// One weekday of a type-of-day tag: a check box named after the day, and beside it the name of
// the tag that holds the day or a warning that no tag does. Each label shows only with a text.
#pragma once

#include <QWidget>

#include <cstdint>

class QCheckBox;
class QLabel;

class DayCheckBoxWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DayCheckBoxWidget(QWidget* parent = nullptr);

    // Weekday 0 Sunday to 6 Saturday; 7 until set.
    std::uint8_t day() const { return m_day; }
    // Stores the day and names the box after it in the default locale.
    void setDay(std::uint8_t day);
    // Sets the box without a dayToggled signal.
    void setChecked(bool checked);
    bool isChecked() const;
    void clearLabels();
    void setOwnerText(const QString& text);
    void setWarningText(const QString& text);

    QCheckBox* checkBox() const { return m_checkBox; }
    QLabel* ownerLabel() const { return m_ownerLabel; }
    QLabel* warningLabel() const { return m_warningLabel; }

signals:
    void dayToggled(std::uint8_t day, bool checked);

private:
    std::uint8_t m_day = 7;
    QCheckBox* m_checkBox;
    QLabel* m_ownerLabel;
    QLabel* m_warningLabel;
};
