/*
 * Keeps a pointer to the application object constructed last and clears it when that same object
 * is destroyed.
 */
#include "platform/core/Application.h"

namespace plat {

namespace {
Application* gApplication = nullptr;
} // namespace

Application::Application()
{
    gApplication = this;
}

Application::~Application()
{
    if (gApplication == this) {
        gApplication = nullptr;
    }
}

Application* Application::getInstance()
{
    return gApplication;
}

} // namespace plat
