/*
 * Checks a registry that lets native code call static Java-style methods backed by C++ handlers. A
 * test registers a lambda under a class path, name and signature, looks it up to fill a
 * JavaMethodInfo, then calls through the env pointer that the lookup stored there. Strings travel
 * as local references, which the code that receives or creates them has to delete, and a live
 * count shows whether any remain. The registry is a singleton, so the fixture destroys it after
 * each test, and it captures the log so that refused calls can be checked.
 */
#include "platform/core/JavaCallRegistry.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace {

using plat::JavaCallRegistry;
using plat::JavaMethodInfo;
using plat::JavaValue;

constexpr const char* kActivity = "org/glimmora/game/GlimmoraActivity";

class JavaCallRegistryTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first so that the two settings after it start from a known state.
        plat::resetLog();
        plat::setLogToStderr(false);
        plat::setLogCapture(true);
        registry = JavaCallRegistry::getInstance();
    }
    void TearDown() override
    {
        // Without this, methods registered by one test would still be found by the next.
        JavaCallRegistry::destroyInstance();
        plat::resetLog();
    }
    // Borrowed from the singleton: valid from SetUp until TearDown destroys the instance.
    JavaCallRegistry* registry = nullptr;
};

TEST_F(JavaCallRegistryTest, CallsReachTheRegisteredMethodWithTheirArgumentsInOrder)
{
    // The handlers capture locals such as this one by reference, so they may run only while the
    // test body does.
    std::vector<long long> seen;
    registry->registerStaticMethod(
        kActivity, "submitScore", "(II)V", [&](JavaCallRegistry&, const auto& args) {
            seen = { args[0].integer, args[1].integer };
            return JavaValue();
        });
    registry->registerStaticMethod(kActivity, "getAwardCoins", "()I",
        [](JavaCallRegistry&, const auto&) { return JavaValue::ofInt(25); });
    std::string sent;
    registry->registerStaticMethod(
        kActivity, "sendAnalyticEvent", "(Ljava/lang/String;)V", [&](JavaCallRegistry&, const auto& args) {
            // Copies the text out during the call, because the caller deletes its reference right
            // afterwards.
            sent = JavaCallRegistry::getStringUTF(args[0].object);
            return JavaValue();
        });
    registry->registerStaticMethod(
        kActivity, "deviceName", "()Ljava/lang/String;", [](JavaCallRegistry& env, const auto&) {
            // The new reference passes to the caller, which deletes it. The non-ASCII text checks
            // that UTF-8 survives the round trip.
            return JavaValue::ofObject(env.newStringUTF("Linux 桌面"));
        });

    JavaMethodInfo info;
    ASSERT_TRUE(registry->getStaticMethodInfo(info, kActivity, "submitScore", "(II)V"));
    info.env->callStaticVoidMethod(info, { JavaValue::ofInt(1200), JavaValue::ofInt(0) });
    EXPECT_EQ(seen, (std::vector<long long> { 1200, 0 }));

    ASSERT_TRUE(registry->getStaticMethodInfo(info, kActivity, "getAwardCoins", "()I"));
    EXPECT_EQ(info.env->callStaticIntMethod(info), 25);

    ASSERT_TRUE(registry->getStaticMethodInfo(info, kActivity, "sendAnalyticEvent", "(Ljava/lang/String;)V"));
    plat::JavaString* name = info.env->newStringUTF("level_start");
    info.env->callStaticVoidMethod(info, { JavaValue::ofObject(name) });
    info.env->deleteLocalRef(name);
    EXPECT_EQ(sent, "level_start");

    ASSERT_TRUE(registry->getStaticMethodInfo(info, kActivity, "deviceName", "()Ljava/lang/String;"));
    plat::JavaString* device = info.env->callStaticObjectMethod(info);
    EXPECT_EQ(JavaCallRegistry::getStringUTF(device), "Linux 桌面");
    info.env->deleteLocalRef(device);
    // Two references were made, name here and device inside the handler, and both were deleted.
    EXPECT_EQ(registry->liveLocalRefs(), 0u);
}

TEST_F(JavaCallRegistryTest, LookupNeedsClassNameAndSignatureToAllMatch)
{
    registry->registerStaticMethod(
        kActivity, "showLeaderboard", "()V", [](JavaCallRegistry&, const auto&) { return JavaValue(); });
    struct Case {
        const char* classPath;
        const char* name;
        const char* signature;
        bool found;
    } cases[] = {
        { kActivity, "showLeaderboard", "()V", true },
        { kActivity, "showLeaderboard", "(II)V", false },
        { kActivity, "showleaderboard", "()V", false },
        { "org/glimmora/game/DatabaseHelper", "showLeaderboard", "()V", false },
        { nullptr, "showLeaderboard", "()V", false },
    };
    for (const Case& c : cases) {
        JavaMethodInfo info;
        // A stale value set on purpose: a failed lookup has to clear it to 0, not leave it as it
        // was.
        info.methodID = 99;
        std::string error;
        EXPECT_EQ(registry->getStaticMethodInfo(info, c.classPath, c.name, c.signature, &error), c.found)
            << c.name << c.signature;
        if (!c.found) {
            EXPECT_EQ(error, "not found");
            EXPECT_EQ(info.env, nullptr);
            EXPECT_EQ(info.methodID, 0);
        }
    }
}

TEST_F(JavaCallRegistryTest, WrongCallFormsAndBadInputNeverReachTheMethod)
{
    int calls = 0;
    registry->registerStaticMethod(kActivity, "submitScore", "(II)V", [&](JavaCallRegistry&, const auto&) {
        ++calls;
        return JavaValue();
    });
    JavaMethodInfo info;
    ASSERT_TRUE(registry->getStaticMethodInfo(info, kActivity, "submitScore", "(II)V"));
    // The method is registered as returning void, so the int form is refused and yields 0.
    EXPECT_EQ(registry->callStaticIntMethod(info, { JavaValue::ofInt(1), JavaValue::ofInt(2) }), 0);
    // One argument where the signature asks for two, then an object in place of the second int,
    // then an info that no lookup has filled.
    registry->callStaticVoidMethod(info, { JavaValue::ofInt(1) });
    registry->callStaticVoidMethod(info, { JavaValue::ofInt(1), JavaValue::ofObject(nullptr) });
    registry->callStaticVoidMethod(JavaMethodInfo(), {});
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(plat::logCaptured("function:callStaticVoidMethod"));

    // In turn: nothing at all, no return type, an unclosed list, an unknown type letter, an empty
    // class name, text after the return type, and an array, a form JNI allows but this registry
    // refuses.
    for (const char* bad : { "", "()", "(I", "(Q)V", "(L;)V", "()VV", "([I)V" }) {
        EXPECT_FALSE(registry->registerStaticMethod(
            kActivity, "bad", bad, [](JavaCallRegistry&, const auto&) { return JavaValue(); }))
            << bad;
    }
    registry->deleteLocalRef(nullptr);
    // A null pointer still produces a real reference, holding empty text, so it has to be deleted
    // like any other.
    plat::JavaString* text = registry->newStringUTF(nullptr);
    EXPECT_EQ(JavaCallRegistry::getStringUTF(text), "");
    registry->deleteLocalRef(text);
    EXPECT_EQ(registry->liveLocalRefs(), 0u);
}

} // namespace
