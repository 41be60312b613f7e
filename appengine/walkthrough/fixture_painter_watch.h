// What the fixture walkthrough steps know of the engine's fixture painter (member 32), a class
// above the engine reached through its meta-object: whether it is placing anything, whether the
// placing comes from the fixture library, whether it moves existing fixtures, and its change
// signal. Without a painter, or without the question, every answer is false.
#pragma once

class QObject;
class TovikAppEngine;

// Asks the painter one of its invokable yes-or-no questions by name ("hasPolicy",
// "hasLibraryFixtureType", "hasMovedFixtures").
bool fixturePainterAnswers(const TovikAppEngine& engine, const char* question);

// Connects the painter's policyChanged() to the receiver's slot (a normalised signature such as
// "onPolicyChanged()", or a signal); false without a painter or without the signal.
bool connectPolicyChanged(const TovikAppEngine& engine, QObject* receiver, const char* slot);
