// What the DDE room's files share: the layer's own Program Manager server.
#pragma once
#include "platform/internal/layer.h"

namespace tavik::dde {

std::shared_ptr<DdeServer> make_progman_server();

}  // namespace tavik::dde
