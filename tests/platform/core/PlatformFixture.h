#pragma once

// Shared pieces of the platform tests: a running scene on the headless harness, and a
// scratch folder that goes away with the test.
#include "platform/backend/headless/HeadlessHarness.h"
#include "platform/core/Director.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

class SceneTest : public ::testing::Test {
protected:
    plat::HeadlessHarness harness;
    plat::Scene* scene = nullptr;

    void SetUp() override
    {
        scene = plat::Scene::create();
        plat::Director::getInstance()->runWithScene(scene);
    }
};

class TempFolder {
public:
    TempFolder()
    {
        char dir[] = "/tmp/glimmora-platform-XXXXXX";
        if (mkdtemp(dir)) {
            mPath = dir;
        }
    }
    ~TempFolder()
    {
        if (!mPath.empty()) {
            std::string command = "rm -rf '" + mPath + "'";
            EXPECT_EQ(std::system(command.c_str()), 0);
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return mPath; }

private:
    std::string mPath;
};
