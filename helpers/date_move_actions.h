// The Previous, Today and Next actions of a schedule tool bar and the date they move, by a day,
// a week or a month. Only the actions emit dateSelected; an owner that sets the date from
// elsewhere blocks the object's signals.
#pragma once

#include <QDate>
#include <QObject>

#include <cstdint>
#include <memory>

class QAction;
class QStyle;
class QWidget;

class DateMoveActions : public QObject
{
    Q_OBJECT
public:
    enum class ActionKind { Today = 0, Next = 1, Previous = 2 };
    enum class Unit : std::int32_t { Day = 0, Week = 1, Month = 2 };

    explicit DateMoveActions(QObject* parent = nullptr);
    ~DateMoveActions() override;

    QDate date() const { return m_date; }
    Unit unit() const { return m_unit; }
    QAction* action(ActionKind kind) const;

    void setDate(const QDate& date);
    // Steps by the unit: months clamp the day (31 January + 1 month is the end of February).
    void move(int steps);
    void setUnit(Unit unit);

    void updateTexts();
    void retranslate();
    void updateStyle(const QStyle* style, double devicePixelRatio);
    void addActionTo(ActionKind kind, QWidget* widget) const;

signals:
    void dateSelected(const QDate& date);

private:
    std::unique_ptr<QAction> m_today;
    std::unique_ptr<QAction> m_next;
    std::unique_ptr<QAction> m_previous;
    Unit m_unit = Unit::Day;
    QDate m_date;
};
