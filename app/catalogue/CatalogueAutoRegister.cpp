// Registers the catalogue's QML types when the application object is made, so every program that
// links the catalogue (the app, its tests) can load scenes that use them. Built as an object
// library: a static library would drop this file, since nothing calls into it.
#include <QCoreApplication>

#include "app/catalogue/CatalogueQmlTypes.h"

static void RegisterCatalogueAtStartUp() { app::RegisterCatalogueQmlTypes(); }

Q_COREAPP_STARTUP_FUNCTION(RegisterCatalogueAtStartUp)
