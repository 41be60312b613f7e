#include "helpers/about_documents_service.h"

#include "helpers/about_documents.h"

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include <memory>

namespace {

class AboutDocumentsService : public EngineService
{
public:
    explicit AboutDocumentsService(TovikAppEngine& engine)
        : m_documents(engine.announcementDatabase())
    {
    }

    AboutDocuments& documents() { return m_documents; }

private:
    AboutDocuments m_documents;
};

} // namespace

void registerAboutDocumentsService()
{
    EngineServiceFactories::set(aboutDocumentsMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<AboutDocumentsService>(engine));
    });
}

AboutDocuments* engineAboutDocuments(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<AboutDocumentsService>(aboutDocumentsMember);
    return service ? &service->documents() : nullptr;
}
