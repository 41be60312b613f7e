// A line edit in which the user types the universes of one output protocol as a list of numbers
// and ranges ("1-4, 8, 10"). While typing, the protocol's universe-list pattern refuses what can
// never become a valid list; `universes` reads the text back as one address per listed number.
// The create-universe pages of the configure-outputs helper use it.
#pragma once

#include "model/universe_address.h"

#include <QLineEdit>

#include <cstdint>
#include <vector>

class QRegularExpression;
class QRegularExpressionValidator;

class UniverseRangeEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit UniverseRangeEdit(QWidget* parent = nullptr);

    // 1 (DMX, one universe) clears the text and leaves the pattern alone; any other kind takes
    // its pattern (Dravelink, Art-Net, else sACN), keeps the text only while it may still become
    // a valid list, and takes the focus with the text selected.
    void setUniverseKind(std::uint16_t kind);
    // 0xFFFF before the first setUniverseKind.
    std::uint16_t universeKind() const { return m_kind; }

    // One address per number, ranges expanded in the order typed, duplicates kept: the number as
    // typed for Art-Net, counted from 0 for the other kinds. Parsing stops at the first item that
    // is not a number or range, and numbers the kind cannot have give no address.
    std::vector<UniverseAddress> universes() const;

    // The universe-list patterns of Art-Net, Dravelink and sACN, built once per process.
    static const QRegularExpression& artNetPattern();
    static const QRegularExpression& dravelinkPattern();
    static const QRegularExpression& sacnPattern();

protected:
    void changeEvent(QEvent* event) override;

private:
    void updatePlaceholder();

    std::uint16_t m_kind = 0xFFFF;
    QRegularExpressionValidator* m_validator;
};
