/*
 * Sets up a headless game in one of two ways: on a folder of fake images and sounds that it writes
 * itself, or on the built resources with a new writable folder. Either way the globals are reset
 * at both ends of its life, and effectsPlayed reads the results back from the harness's audio log.
 */
#include "HeadlessGame.h"

#include "FakeImage.h"
#include "GameGlobals.h"

#include "playfield/MapUtil.h"

#include "platform/core/Director.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Scene.h"
#include "platform/core/TextureCache.h"

#include <fstream>

namespace {

void writeFile(const std::string& path, const std::string& bytes)
{
    plat::FileUtils::createDirectories(path.substr(0, path.rfind('/')));
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

HeadlessGame::HeadlessGame(
    const std::string& folder, const std::vector<Image>& images, const std::vector<std::string>& sounds)
{
    resetGameGlobals();

    plat::FileUtils* files = plat::FileUtils::getInstance();
    mResourceDir = files->getWritablePath() + folder + "/";
    for (const Image& image : images) {
        // Sizes come in points and files hold pixels: a 180 by 288 ball is written as 360 by 576.
        writeFakePng(mResourceDir + "images/" + image.name, image.width * 2, image.height * 2);
    }
    // The headless audio never opens a file; it only has to be found.
    for (const std::string& sound : sounds) {
        writeFile(mResourceDir + "sounds/" + sound + ".mp3", "ID3");
    }
    files->setResourceRoot(mResourceDir);
    files->addSearchPath("images");
}

HeadlessGame::HeadlessGame(const std::string& dataFolder)
{
    // The count lasts for the whole process, so two games with the same dataFolder still get
    // different folders, such as store-1 and store-2.
    static int games = 0;
    plat::FileUtils* files = plat::FileUtils::getInstance();
    files->setWritablePath(files->getWritablePath() + dataFolder + "-" + std::to_string(++games) + "/");
    // This has to follow setWritablePath, so that the preference store is opened again under the
    // new folder and not the previous one.
    resetGameGlobals();
}

HeadlessGame::~HeadlessGame()
{
    plat::HeadlessHarness::reset();
    resetGameGlobals();
}

void HeadlessGame::cacheImages(const std::vector<Image>& images) const
{
    for (const Image& image : images) {
        plat::TextureCache::getInstance()->addImage(image.name);
    }
}

void HeadlessGame::writeLevel(int level, const std::string& json) const
{
    // Needs the constructor that takes images and sounds, since the other one leaves mResourceDir
    // empty.
    writeFile(mResourceDir + MapUtil::levelFileName(level), json);
}

void HeadlessGame::runWithScene(plat::Scene* scene) const
{
    plat::Director::getInstance()->runWithScene(scene);
}

std::vector<std::string> HeadlessGame::effectsPlayed()
{
    std::vector<std::string> out;
    for (const std::string& line : mHarness.audio().calls()) {
        if (line.rfind("playEffect", 0) != 0) {
            continue;
        }
        // "playEffect <id> <path> loop=<0|1>"
        const size_t sounds = line.find("sounds/");
        if (sounds != std::string::npos) {
            // Cuts from "sounds/" up to the next space: "playEffect 3 /tmp/a/sounds/hit.mp3
            // loop=0" gives "sounds/hit.mp3".
            out.push_back(line.substr(sounds, line.find(' ', sounds) - sounds));
        }
    }
    return out;
}
