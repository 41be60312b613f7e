#include "components/lx_engine/playback/text_display_order.h"

#include <cstdint>
#include <vector>

namespace {

bool isLeftToRight(QChar c)
{
    return c.direction() == QChar::DirL;
}

bool isRightToLeft(QChar c)
{
    const QChar::Direction d = c.direction();
    return d == QChar::DirR || d == QChar::DirAL;
}

bool isArabicDiacritic(char16_t c)
{
    return c >= 0x064B && c <= 0x065F;
}

bool isShapedLetter(char16_t c)
{
    return (c >= 0x0622 && c <= 0x063A) || (c >= 0x0641 && c <= 0x064A) || c == 0x0671;
}

// Letters that join only to the letter before them: the alef forms, waw with hamza, teh
// marbuta, dal, thal, reh, zain, waw and alef maksura.
bool joinsOnlyBefore(char16_t c)
{
    switch (c) {
    case 0x0622:
    case 0x0623:
    case 0x0624:
    case 0x0625:
    case 0x0627:
    case 0x0629:
    case 0x062F:
    case 0x0630:
    case 0x0631:
    case 0x0632:
    case 0x0648:
    case 0x0649:
    case 0x0671:
        return true;
    default:
        return false;
    }
}

// The isolated presentation form; final, initial and medial follow it.
char16_t isolatedForm(char16_t c)
{
    if (c == 0x0671)
        c = 0x0627;
    static const std::vector<char16_t> table = [] {
        std::vector<char16_t> forms(0x064B - 0x0622, 0);
        char16_t next = 0xFE81;
        for (char16_t letter = 0x0622; letter < 0x064B; ++letter) {
            if (letter > 0x063A && letter < 0x0641)
                continue;
            forms[letter - 0x0622] = next;
            next += joinsOnlyBefore(letter) ? 2 : 4;
        }
        return forms;
    }();
    return table[c - 0x0622];
}

bool isAlefAfterLam(char16_t c)
{
    return c == 0x0622 || c == 0x0623 || c == 0x0625 || c == 0x0627 || c == 0x0671;
}

char16_t lamAlefLigature(char16_t alef)
{
    switch (alef) {
    case 0x0622:
        return 0xFEF5;
    case 0x0623:
        return 0xFEF7;
    case 0x0625:
        return 0xFEF9;
    default:
        return 0xFEFB;
    }
}

char16_t mirroredBracket(char16_t c)
{
    switch (c) {
    case '(':
        return ')';
    case ')':
        return '(';
    case '[':
        return ']';
    case ']':
        return '[';
    case '{':
        return '}';
    case '}':
        return '{';
    case 0x00AB:
        return 0x00BB;
    case 0x00BB:
        return 0x00AB;
    default:
        return c;
    }
}

bool isRunDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c.isDigit();
}

// The letter before index i in logical order, skipping diacritics; 0 when there is none.
char16_t letterBefore(const QString& run, int i)
{
    for (int k = i - 1; k >= 0; --k) {
        const char16_t c = run.at(k).unicode();
        if (!isArabicDiacritic(c))
            return c;
    }
    return 0;
}

// The index of the next non-diacritic character after i; the run's size when there is none.
int nextLetterIndex(const QString& run, int i)
{
    int k = i + 1;
    while (k < run.size() && isArabicDiacritic(run.at(k).unicode()))
        ++k;
    return k;
}

bool joinsForward(char16_t c)
{
    return isShapedLetter(c) && !joinsOnlyBefore(c);
}

// One piece of a right-to-left run in logical order: a shaped glyph (with its diacritics), or
// a block of characters that keeps its order (a digit run).
struct DisplayUnit
{
    QString text;
    bool keepsOrder = false;
};

std::vector<DisplayUnit> shapeRun(const QString& run)
{
    std::vector<DisplayUnit> units;
    int i = 0;
    while (i < run.size()) {
        const QChar ch = run.at(i);
        const char16_t c = ch.unicode();
        if (isRunDigit(ch)) {
            // Digits and the non-letters between them, up to the last digit.
            int end = i + 1;
            int lastDigit = i;
            while (end < run.size() && !run.at(end).isLetter() &&
                   !isArabicDiacritic(run.at(end).unicode())) {
                if (isRunDigit(run.at(end)))
                    lastDigit = end;
                ++end;
            }
            units.push_back({run.mid(i, lastDigit - i + 1), true});
            i = lastDigit + 1;
            continue;
        }
        if (!isShapedLetter(c)) {
            units.push_back({QString(QChar(isArabicDiacritic(c) ? c : mirroredBracket(c))), false});
            ++i;
            continue;
        }
        const bool joinsPrevious = joinsForward(letterBefore(run, i));
        const int next = nextLetterIndex(run, i);
        const char16_t following = next < run.size() ? run.at(next).unicode() : 0;
        char16_t glyph = 0;
        int consumed = 1;
        if (c == 0x0644 && next == i + 1 && isAlefAfterLam(following)) {
            glyph = char16_t(lamAlefLigature(following) + (joinsPrevious ? 1 : 0));
            consumed = 2;
        } else {
            const bool joinsNext = joinsForward(c) && isShapedLetter(following);
            const char16_t isolated = isolatedForm(c);
            if (joinsPrevious && joinsNext)
                glyph = char16_t(isolated + 3);
            else if (joinsNext)
                glyph = char16_t(isolated + 2);
            else if (joinsPrevious)
                glyph = char16_t(isolated + 1);
            else
                glyph = isolated;
        }
        units.push_back({QString(QChar(glyph)), false});
        i += consumed;
    }
    return units;
}

void appendReversedRun(const QString& run, QString& out)
{
    const std::vector<DisplayUnit> units = shapeRun(run);
    for (auto unit = units.rbegin(); unit != units.rend(); ++unit)
        out += unit->text;
}

} // namespace

QString reorderTextForDisplay(const QString& text)
{
    int firstStrong = -1;
    for (int i = 0; i < text.size() && firstStrong < 0; ++i)
        if (isLeftToRight(text.at(i)) || isRightToLeft(text.at(i)))
            firstStrong = i;
    if (firstStrong < 0)
        return text;

    QString out;
    out.reserve(text.size());
    // Leading neutrals belong to the first run; a run lasts until a strong character of the
    // other direction.
    int start = 0;
    bool rightToLeft = isRightToLeft(text.at(firstStrong));
    for (int i = firstStrong + 1; i <= text.size(); ++i) {
        const bool ends = i == text.size() ||
                          (rightToLeft ? isLeftToRight(text.at(i)) : isRightToLeft(text.at(i)));
        if (!ends)
            continue;
        const QString run = text.mid(start, i - start);
        if (rightToLeft)
            appendReversedRun(run, out);
        else
            out += run;
        start = i;
        rightToLeft = !rightToLeft;
    }
    return out;
}
