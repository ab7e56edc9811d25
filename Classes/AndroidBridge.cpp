/*
 * Passes leaderboard, score, share and rating requests to two helpers that look up a static Java
 * method by class path, name and signature. The lookup here answers false, so such a request ends
 * in a log line, and the other calls have no effect.
 */
#include "AndroidBridge.h"

#include "platform/core/Log.h"

namespace {

// Placeholder until the platform's registry lands.
bool findStaticMethod(const char*, const char*, const char*)
{
    return false;
}

} // namespace

void AndroidBridge::jniCommonVoidCall(const char* methodName, const char* classPath)
{
    if (!findStaticMethod(classPath, methodName, "()V")) {
        plat::log(plat::Priority::Info, "method not found!!!");
        return;
    }
}

void AndroidBridge::jniCommonVoidCall(const char* methodName, const char* classPath, int, int)
{
    // The signature is part of the lookup: (II)V is a void method taking two ints, so a method of
    // the same name without arguments does not match.
    if (!findStaticMethod(classPath, methodName, "(II)V")) {
        plat::log(plat::Priority::Info, "没有此方法!");
        return;
    }
}

void AndroidBridge::showLeaderboard()
{
    jniCommonVoidCall("showLeaderboard", kActivityClass);
}

void AndroidBridge::submitScore(int score, int board)
{
    jniCommonVoidCall("submitScore", kActivityClass, score, board);
}

void AndroidBridge::share()
{
    jniCommonVoidCall("share", kActivityClass);
}

void AndroidBridge::rating()
{
    jniCommonVoidCall("rate", kActivityBaseClass);
}

void AndroidBridge::sendAnalyticEvent(const char*) { }

void AndroidBridge::showApplist() { }

int AndroidBridge::getAwardCoins()
{
    return 0;
}

void AndroidBridge::copySqlite() { }
