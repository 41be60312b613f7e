// The engine's member 10, the About documents: built with the engine right after its
// announcement database (member 9), so that the release-notes announcement is there from start.
#pragma once

class AboutDocuments;
class TovikAppEngine;

// The engine member number of the About documents.
constexpr int aboutDocumentsMember = 10;

// Registers the member's factory; the launch calls it before it creates the engine.
void registerAboutDocumentsService();

// The engine's About documents, or null while its member is empty.
AboutDocuments* engineAboutDocuments(const TovikAppEngine& engine);
