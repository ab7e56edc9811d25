/*
 * Keeps the process-wide navigator and a fallback that stands in while none is installed. The
 * choice is made on each call of current, so setCurrent takes effect from the next one. The
 * fallback answers requests for screens with an error line and null or false.
 */
#include "common/ScreenNavigator.h"

#include "platform/core/Log.h"

namespace {

// Before the app has installed its router no way leads anywhere: every screen stays.
class QuietNavigator final : public ScreenNavigator {
public:
    plat::Scene* menu() override { return noScene(); }
    plat::Scene* levelTable() override { return noScene(); }
    plat::Scene* shopFromMenu() override { return noScene(); }
    plat::Scene* shopFromLevelTable() override { return noScene(); }
    plat::Scene* game(int) override { return noScene(); }
    plat::Scene* test() override { return noScene(); }
    plat::Scene* myLevels() override { return noScene(); }
    plat::Scene* editor(const std::string&) override { return noScene(); }
    plat::Scene* listOf(int) override { return noScene(); }
    // Empty lists leave a caller's prefetch loop with nothing to do, so no error is logged here.
    std::vector<std::string> menuImages() override { return {}; }
    std::vector<std::string> levelTableImages() override { return {}; }
    std::vector<std::string> gameImages() override { return {}; }
    // Silent, because the call that made the null scene has already logged the error.
    void show(plat::Scene*) override { }
    void replayLevel() override { noRouter(); }
    plat::Layer* successScreen() override { return noLayer(); }
    plat::Layer* failScreen() override { return noLayer(); }
    plat::Layer* shopOverPlay() override { return noLayer(); }
    bool openUpgradeShop(plat::Node*) override
    {
        noRouter();
        return false;
    }
    void closeShopOverPlay(plat::Layer*) override { noRouter(); }
    void backToFailScreen() override { noRouter(); }

private:
    static void noRouter() { plat::log(plat::Priority::Error, "no screen router installed: the screen stays"); }
    static plat::Scene* noScene()
    {
        noRouter();
        return nullptr;
    }
    static plat::Layer* noLayer()
    {
        noRouter();
        return nullptr;
    }
};

QuietNavigator quietNavigator;
// A borrowed pointer: whoever installs a navigator must call setCurrent(nullptr) or install
// another before destroying it.
ScreenNavigator* currentNavigator = nullptr;

} // namespace

ScreenNavigator& ScreenNavigator::current()
{
    return currentNavigator ? *currentNavigator : quietNavigator;
}

void ScreenNavigator::setCurrent(ScreenNavigator* navigator)
{
    currentNavigator = navigator;
}
