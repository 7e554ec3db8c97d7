#pragma once

#include "server/areas/ServerArea.h"

#include <memory>
#include <vector>

namespace server {

// Every area of the service, in migration order (an area may use the tables of those before it).
std::vector<std::unique_ptr<ServerArea>> MakeServerAreas();

}  // namespace server
