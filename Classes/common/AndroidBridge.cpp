/*
 * Looks up a static Java method by class path, name and signature, and calls it only when the
 * lookup succeeds. The two jniCommonVoidCall overloads serve the plain calls and log a missing
 * method; the other methods do their own lookup and stay silent. Nothing is cached, so each call
 * looks its method up again.
 */
#include "common/AndroidBridge.h"

#include "platform/core/JavaCallRegistry.h"
#include "platform/core/Log.h"

namespace {

using plat::JavaCallRegistry;
using plat::JavaMethodInfo;
using plat::JavaValue;

// On success `info` holds the method and the env to call it through; callers use it only after
// true.
bool findStaticMethod(JavaMethodInfo& info, const char* classPath, const char* name, const char* signature)
{
    return JavaCallRegistry::getInstance()->getStaticMethodInfo(info, classPath, name, signature);
}

} // namespace

void AndroidBridge::jniCommonVoidCall(const char* methodName, const char* classPath)
{
    JavaMethodInfo info;
    if (!findStaticMethod(info, classPath, methodName, "()V")) {
        plat::log(plat::Priority::Info, "method not found!!!");
        return;
    }
    info.env->callStaticVoidMethod(info);
}

void AndroidBridge::jniCommonVoidCall(const char* methodName, const char* classPath, int a, int b)
{
    JavaMethodInfo info;
    if (!findStaticMethod(info, classPath, methodName, "(II)V")) {
        plat::log(plat::Priority::Info, "没有此方法!");
        return;
    }
    // The arguments must match the signature in number, type and order; submitScore passes the
    // score first, then the board.
    info.env->callStaticVoidMethod(info, { JavaValue::ofInt(a), JavaValue::ofInt(b) });
}

void AndroidBridge::showLeaderboard()
{
    jniCommonVoidCall("showLeaderboard", kActivityClass);
}

bool AndroidBridge::getLeaderboard(int board, std::string& lines)
{
    JavaMethodInfo info;
    if (!findStaticMethod(info, kActivityClass, "getLeaderboard", "(I)Ljava/lang/String;")) {
        return false;
    }
    plat::JavaString* text = info.env->callStaticObjectMethod(info, { JavaValue::ofInt(board) });
    // The text is copied into `lines` before its local reference is released. When the method is
    // missing, `lines` keeps what it held.
    lines = JavaCallRegistry::getStringUTF(text);
    info.env->deleteLocalRef(text);
    return true;
}

bool AndroidBridge::hasApplist()
{
    JavaMethodInfo info;
    // Only looks the method up, without calling it. Name and signature must stay the same as in
    // showApplist, or the answer no longer tells whether that call will work.
    return findStaticMethod(info, kActivityClass, "showApplist", "()V");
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
    // This one lives on the base activity class, and its Java name is "rate".
    jniCommonVoidCall("rate", kActivityBaseClass);
}

void AndroidBridge::sendAnalyticEvent(const char* name)
{
    JavaMethodInfo info;
    if (!findStaticMethod(info, kActivityClass, "sendAnalyticEvent", "(Ljava/lang/String;)V")) {
        return;
    }
    // A null name is sent as an empty string. The reference must outlive the call below, so it is
    // released last.
    plat::JavaString* event = info.env->newStringUTF(name ? name : "");
    info.env->callStaticVoidMethod(info, { JavaValue::ofObject(event) });
    info.env->deleteLocalRef(event);
}

void AndroidBridge::showApplist()
{
    JavaMethodInfo info;
    if (findStaticMethod(info, kActivityClass, "showApplist", "()V")) {
        info.env->callStaticVoidMethod(info);
    }
}

int AndroidBridge::getAwardCoins()
{
    JavaMethodInfo info;
    if (!findStaticMethod(info, kActivityClass, "getAwardCoins", "()I")) {
        return 0;
    }
    return info.env->callStaticIntMethod(info);
}

void AndroidBridge::copySqlite()
{
    JavaMethodInfo info;
    if (findStaticMethod(info, kDatabaseHelperClass, "copySqlite", "()V")) {
        info.env->callStaticVoidMethod(info);
    }
}
