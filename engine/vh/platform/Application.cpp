#include "vh/platform/Application.h"

#include "vh/base/Assert.h"

namespace vh {

namespace {
Application* gApplication = nullptr;  // plain link to the live application object
}

Application::Application() {
    VH_ASSERT(gApplication == nullptr, "a second Application was created");
    gApplication = this;
}

Application::~Application() {
    if (gApplication == this) {
        gApplication = nullptr;
    }
}

Application* Application::getInstance() {
    return gApplication;
}

}  // namespace vh
