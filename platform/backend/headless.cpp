// The headless backend: a screen that nobody sees. It delivers no input of its
// own (tests inject it) and presents nothing; the layer runs on the virtual clock.
#include "platform/internal/layer.h"

namespace tavik {
namespace {

class HeadlessBackend : public Backend {
public:
    bool open(int& width, int& height, std::string&) override {
        if (width <= 0 || height <= 0) {
            width = 640;
            height = 480;
        }
        return true;
    }
    void present(const Display&) override {}
    bool wait_event(Event&, int) override { return false; }
    void set_cursor_visible(bool) override {}
};

}  // namespace

std::unique_ptr<Backend> make_headless_backend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace tavik
