// The makers of the commands with which the canvas nudges its selection by the arrow keys: one
// per kind (4 fixture instances, 48 scenes, 50 stations), each taking the engine, the selected
// ids and the offset. Each offset command registers its maker beside itself, so the canvas
// nudges without knowing the commands; a kind without a maker makes nothing.
#pragma once

#include "zelkor_core/containers/bitvector.h"

#include <QPointF>

#include <functional>
#include <memory>

class ArchiveCommand;
class TovikAppEngine;

class CanvasNudgeCommands
{
public:
    using Maker = std::function<std::unique_ptr<ArchiveCommand>(
        TovikAppEngine& engine, const bitvector& ids, const QPointF& offset)>;

    // An empty maker removes the kind's maker.
    static void setMaker(int kind, Maker maker);
    static bool hasMaker(int kind);
    // Null when the kind has no maker.
    static std::unique_ptr<ArchiveCommand> make(int kind, TovikAppEngine& engine,
                                                const bitvector& ids, const QPointF& offset);
};
