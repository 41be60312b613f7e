#include "operations/capacity_refusal_texts.h"

#include "zelkor_core/assertions.h"

#include <QCoreApplication>

#include <climits>

namespace {

struct CapacityNouns
{
    Archive::ArrayId kind;
    const char* withArticle;
    const char* bare;
};

// The nouns of kinds 21 and 34 carry no full stop: the message adds its own.
const CapacityNouns capacityNounTable[] = {
    {2, QT_TRANSLATE_N_NOOP("QObject", "the fixture(s)"),
     QT_TRANSLATE_N_NOOP("QObject", "fixture(s)")},
    {3, QT_TRANSLATE_N_NOOP("QObject", "the fixture element(s)"),
     QT_TRANSLATE_N_NOOP("QObject", "fixture element(s)")},
    {4, QT_TRANSLATE_N_NOOP("QObject", "the fixture instance(s)"),
     QT_TRANSLATE_N_NOOP("QObject", "fixture instance(s)")},
    {6, QT_TRANSLATE_N_NOOP("QObject", "the scene(s)"), QT_TRANSLATE_N_NOOP("QObject", "scene(s)")},
    {8, QT_TRANSLATE_N_NOOP("QObject", "the function(s)"),
     QT_TRANSLATE_N_NOOP("QObject", "function(s)")},
    {10, QT_TRANSLATE_N_NOOP("QObject", "the custom preset(s)"),
     QT_TRANSLATE_N_NOOP("QObject", "custom preset(s)")},
    {11, QT_TRANSLATE_N_NOOP("QObject", "the font(s)"), QT_TRANSLATE_N_NOOP("QObject", "font(s)")},
    {12, QT_TRANSLATE_N_NOOP("QObject", "the interface(s)"),
     QT_TRANSLATE_N_NOOP("QObject", "interface(s)")},
    {13, QT_TRANSLATE_N_NOOP("QObject", "the scene(s)"),
     QT_TRANSLATE_N_NOOP("QObject", "scene(s)")},
    {14, QT_TRANSLATE_N_NOOP("QObject", "the timeline(s)"),
     QT_TRANSLATE_N_NOOP("QObject", "timeline(s)")},
    {16, QT_TRANSLATE_N_NOOP("QObject", "the trigger(s)"),
     QT_TRANSLATE_N_NOOP("QObject", "trigger(s)")},
    {20, QT_TRANSLATE_N_NOOP("QObject", "the remote devices(s)"),
     QT_TRANSLATE_N_NOOP("QObject", "remote device(s)")},
    {21, QT_TRANSLATE_N_NOOP("QObject", "the power supplies"),
     QT_TRANSLATE_N_NOOP("QObject", "power supply(s)")},
    {22, QT_TRANSLATE_N_NOOP("QObject", "the interface(s)"),
     QT_TRANSLATE_N_NOOP("QObject", "interface(s)")},
    {23, QT_TRANSLATE_N_NOOP("QObject", "the layout(s)"),
     QT_TRANSLATE_N_NOOP("QObject", "layout(s)")},
    {24, QT_TRANSLATE_N_NOOP("QObject", "the page(s)"), QT_TRANSLATE_N_NOOP("QObject", "page(s)")},
    {26, QT_TRANSLATE_N_NOOP("QObject", "the control(s)"),
     QT_TRANSLATE_N_NOOP("QObject", "control(s)")},
    {27, QT_TRANSLATE_N_NOOP("QObject", "the theme(s)"),
     QT_TRANSLATE_N_NOOP("QObject", "theme(s)")},
    {28, QT_TRANSLATE_N_NOOP("QObject", "the folder(s)"),
     QT_TRANSLATE_N_NOOP("QObject", "folder(s)")},
    {30, QT_TRANSLATE_N_NOOP("QObject", "the universes(s)"),
     QT_TRANSLATE_N_NOOP("QObject", "universe(s)")},
    {34, QT_TRANSLATE_N_NOOP("QObject", "the fixture personalities"),
     QT_TRANSLATE_N_NOOP("QObject", "fixture personality(s)")},
    {36, QT_TRANSLATE_N_NOOP("QObject", "the composition(s)"),
     QT_TRANSLATE_N_NOOP("QObject", "composition(s)")},
    {40, QT_TRANSLATE_N_NOOP("QObject", "the IO module(s)"),
     QT_TRANSLATE_N_NOOP("QObject", "IO module(s)")},
    {41, QT_TRANSLATE_N_NOOP("QObject", "the instance(s)"),
     QT_TRANSLATE_N_NOOP("QObject", "instance(s)")},
    {45, QT_TRANSLATE_N_NOOP("QObject", "the space(s)"),
     QT_TRANSLATE_N_NOOP("QObject", "space(s)")},
    {46, QT_TRANSLATE_N_NOOP("QObject", "the tag set(s)"),
     QT_TRANSLATE_N_NOOP("QObject", "tag set(s)")},
    {47, QT_TRANSLATE_N_NOOP("QObject", "the tag(s)"), QT_TRANSLATE_N_NOOP("QObject", "tag(s)")},
    {48, QT_TRANSLATE_N_NOOP("QObject", "the scene(s)"),
     QT_TRANSLATE_N_NOOP("QObject", "scene(s)")},
    {57, QT_TRANSLATE_N_NOOP("QObject", "the eDMX pass-through bus(es)"),
     QT_TRANSLATE_N_NOOP("QObject", "eDMX pass-through bus(es)")},
};

const CapacityNouns* findCapacityNouns(Archive::ArrayId kind)
{
    for (const CapacityNouns& nouns : capacityNounTable) {
        if (nouns.kind == kind)
            return &nouns;
    }
    return nullptr;
}

// Qt's plural number is an int; larger counts take the largest.
int capacityPluralNumber(std::uint64_t count)
{
    return count > std::uint64_t(INT_MAX) ? INT_MAX : int(count);
}

// A kind without nouns is a caller's fault: it stops a debug build; a release build logs it and
// gives no text rather than a message with a hole in it.
const CapacityNouns* checkedCapacityNouns(Archive::ArrayId kind)
{
    const CapacityNouns* nouns = findCapacityNouns(kind);
    if (!nouns) {
        Q_ASSERT_X(nouns, "capacity texts", "kind without nouns");
        reportError("capacity text asked for kind " + std::to_string(kind) + ", which has no noun",
                    __LINE__, __FILE__);
    }
    return nouns;
}

QString capacityNoun(const CapacityNouns& nouns, bool withArticle, std::uint64_t count)
{
    return QCoreApplication::translate("QObject", withArticle ? nouns.withArticle : nouns.bare,
                                       nullptr, capacityPluralNumber(count));
}

} // namespace

QString capacityRefusalText(Archive::ArrayId kind, std::uint64_t requested)
{
    const CapacityNouns* nouns = checkedCapacityNouns(kind);
    if (!nouns)
        return QString();
    return QCoreApplication::translate("QObject", "There is insufficient capacity to create %1.")
        .arg(capacityNoun(*nouns, true, requested));
}

QString remainingCapacityText(Archive::ArrayId kind, std::uint64_t remaining)
{
    const CapacityNouns* nouns = checkedCapacityNouns(kind);
    if (!nouns)
        return QString();
    const QString noun = capacityNoun(*nouns, false, remaining);
    if (remaining == 0)
        return QCoreApplication::translate("QObject",
                                           "You cannot create any more %1 in this project.")
            .arg(noun);
    return QCoreApplication::translate("QObject", "You can only create %1 more %2 in this project.",
                                       nullptr, capacityPluralNumber(remaining))
        .arg(QString::number(remaining), noun);
}
