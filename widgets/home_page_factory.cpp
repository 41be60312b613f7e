#include "widgets/home_page_factory.h"

namespace {

HomePageFactory& installedHomePageFactory()
{
    static HomePageFactory factory;
    return factory;
}

} // namespace

void installHomePageFactory(HomePageFactory factory)
{
    installedHomePageFactory() = std::move(factory);
}

QWidget* createHomePage(TovikAppEngine& engine, QWidget* parent)
{
    const HomePageFactory& factory = installedHomePageFactory();
    return factory ? factory(engine, parent) : nullptr;
}
