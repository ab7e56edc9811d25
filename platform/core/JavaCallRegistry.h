#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace plat {

// A Java string as the game holds it: a local reference made by newStringUTF and
// given back with deleteLocalRef.
struct JavaString {
    std::string utf8;
};

// One argument or result of a static call. Integers cover the JNI kinds I, Z and J
// (a long is cut to what the game passes); objects are strings or null.
struct JavaValue {
    enum class Kind { None, Int, Float, Object };
    Kind kind = Kind::None;
    long long integer = 0;
    double real = 0;
    JavaString* object = nullptr;

    JavaValue() = default;
    static JavaValue ofInt(long long value);
    static JavaValue ofFloat(double value);
    static JavaValue ofObject(JavaString* value);
};

class JavaCallRegistry;

// What a successful lookup yields, as the JNI helper on a phone would: the environment
// of the main thread (here the registry itself), the class and the method.
struct JavaMethodInfo {
    JavaCallRegistry* env = nullptr;
    int classID = 0;
    int methodID = 0;
};

// The bridge to the app's Java part: static methods found by class path, name and JNI
// signature ("(II)V", "(Ljava/lang/String;)V", "()I"). On the desktop the host
// registers plain functions under the same names, so the game's calls read as they
// would on a phone. A lookup that finds nothing answers "not found" and the caller
// skips the call. Main thread only.
class JavaCallRegistry {
public:
    // The arguments arrive checked against the signature, in order. Strings passed in
    // stay owned by the caller; an object result is a new local reference (see
    // newStringUTF) that the caller releases.
    using Method = std::function<JavaValue(JavaCallRegistry& env, const std::vector<JavaValue>& args)>;

    static JavaCallRegistry* getInstance();
    static void destroyInstance();

    // False (and an assertion line) for a signature that cannot be read. A second
    // registration of the same class, name and signature replaces the first.
    bool registerStaticMethod(
        const std::string& classPath, const std::string& name, const std::string& signature, Method method);
    void unregisterAll();

    // True and `info` filled when the method exists; otherwise false, `info` cleared
    // and, when `error` is given, "not found" in it.
    bool getStaticMethodInfo(JavaMethodInfo& info, const char* classPath, const char* name,
        const char* signature, std::string* error = nullptr) const;

    // The call forms of JNI. Each checks that the method returns the kind asked for and
    // that the arguments fit the signature; a mismatch is an assertion line and no
    // call (0, or null, as the result).
    void callStaticVoidMethod(const JavaMethodInfo& info, const std::vector<JavaValue>& args = {});
    int callStaticIntMethod(const JavaMethodInfo& info, const std::vector<JavaValue>& args = {});
    JavaString* callStaticObjectMethod(const JavaMethodInfo& info, const std::vector<JavaValue>& args = {});

    // Strings: a new local reference, its text, and its release. Releasing null or a
    // reference twice is harmless (the second is an assertion line).
    JavaString* newStringUTF(const char* utf8);
    static std::string getStringUTF(const JavaString* string);
    void deleteLocalRef(JavaString* string);
    // Local references not yet released; tests use it to find leaks.
    std::size_t liveLocalRefs() const { return mLocalRefs.size(); }

    ~JavaCallRegistry();

private:
    JavaCallRegistry() = default;

    struct Entry {
        std::string classPath;
        std::string name;
        std::string signature;
        std::vector<char> argumentKinds; // 'I', 'Z', 'J', 'F', 'D' or 'L'
        char returnKind = 'V';
        Method method;
    };

    const Entry* entryFor(const JavaMethodInfo& info, char returnKind, const std::vector<JavaValue>& args,
        const char* function) const;
    JavaValue invoke(const JavaMethodInfo& info, char returnKind, const std::vector<JavaValue>& args,
        const char* function);

    std::vector<Entry> mEntries; // methodID = index + 1
    std::map<std::string, int> mClasses; // classID by path
    std::set<JavaString*> mLocalRefs;
};

} // namespace plat
