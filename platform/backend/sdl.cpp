// The real-window backend: one SDL2 window showing the program's virtual screen.
#include "platform/internal/layer.h"

namespace tavik {

std::unique_ptr<Backend> make_sdl_backend() { return nullptr; }

}  // namespace tavik
