// Shared main of every test executable: tests never need a display, a sound card
// or the player's own data folder.
#include "platform/core/FileUtils.h"
#include "platform/core/ImageCipher.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A private writable folder for the whole run, unless the caller chose one.
    if (!getenv("GLIMMORA_DATA_DIR")) {
        std::string dir = "/tmp/glimmora-test-XXXXXX";
        if (mkdtemp(dir.data())) {
            setenv("GLIMMORA_DATA_DIR", dir.c_str(), 1);
        }
    }
    // The tests are the platform's host here: they hand it the folders, as the game's
    // desktop host does.
    const char* resources = getenv("GLIMMORA_RESOURCES");
    const char* data = getenv("GLIMMORA_DATA_DIR");
    plat::FileUtils::setHostFolders(data ? data : "", resources ? resources : "");
    if (const char* key = getenv("GLIMMORA_CIPHER_KEY")) {
        plat::setCipherKey(key);
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
