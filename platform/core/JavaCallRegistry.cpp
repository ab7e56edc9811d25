/*
 * Plays the part of a JNI environment: functions are stored under class path, name and signature,
 * looked up into a JavaMethodInfo and called through it. Registration parses the signature once
 * into kinds, and the three call forms go through invoke and entryFor, which compare those kinds
 * with the arguments before the method runs. A method ID is a position in the entry table, so
 * lookups must be repeated after unregisterAll. Strings are owned by the set of local references,
 * and a pointer is good only while it is in that set.
 */
#include "platform/core/JavaCallRegistry.h"

#include "platform/core/Log.h"

#include <cstring>

namespace plat {

namespace {

JavaCallRegistry* gRegistry = nullptr;

bool isIntegerKind(char kind)
{
    return std::strchr("IZJBCS", kind) != nullptr;
}

// Reads "(II)V"-style signatures into argument kinds and the return kind. Arrays are
// not part of the bridge, so they make the signature unreadable.
bool parseSignature(const std::string& signature, std::vector<char>& arguments, char& returnKind)
{
    arguments.clear();
    std::size_t i = 0;
    if (signature.empty() || signature[i++] != '(') {
        return false;
    }
    auto readType = [&](char& kind) {
        if (i >= signature.size()) {
            return false;
        }
        char c = signature[i++];
        if (c == 'L') {
            std::size_t end = signature.find(';', i);
            // The second test turns away "L;", a class type without a name.
            if (end == std::string::npos || end == i) {
                return false;
            }
            i = end + 1;
            kind = 'L';
            return true;
        }
        if (isIntegerKind(c) || c == 'F' || c == 'D') {
            kind = c;
            return true;
        }
        return false;
    };
    while (i < signature.size() && signature[i] != ')') {
        char kind = 0;
        if (!readType(kind)) {
            return false;
        }
        arguments.push_back(kind);
    }
    if (i >= signature.size()) {
        return false;
    }
    ++i; // ')'
    // Void is accepted here and not in readType, so a 'V' among the arguments makes the signature
    // unreadable.
    if (i < signature.size() && signature[i] == 'V') {
        returnKind = 'V';
        ++i;
    } else if (!readType(returnKind)) {
        return false;
    }
    // Nothing may follow the return type: "()VI" is refused.
    return i == signature.size();
}

bool argumentFits(char kind, const JavaValue& value)
{
    // Whichever integer kind the signature names, the value travels as the one Int kind.
    if (isIntegerKind(kind)) {
        return value.kind == JavaValue::Kind::Int;
    }
    if (kind == 'F' || kind == 'D') {
        // An integer is accepted for a floating kind but not converted: the method still receives
        // Kind::Int with the number in `integer`, so it has to look at the kind before reading
        // `real`.
        return value.kind == JavaValue::Kind::Float || value.kind == JavaValue::Kind::Int;
    }
    // A default-made JavaValue, of kind None, passes as a null object.
    return value.kind == JavaValue::Kind::Object || value.kind == JavaValue::Kind::None;
}

// The call form a return kind needs: 'V' void, 'I' any integer, 'L' an object.
char callForm(char returnKind)
{
    if (returnKind == 'V' || returnKind == 'L') {
        return returnKind;
    }
    // Folds the integer kinds into one form, so a method declared "()Z" is reached through
    // callStaticIntMethod.
    return isIntegerKind(returnKind) ? 'I' : returnKind;
}

} // namespace

JavaValue JavaValue::ofInt(long long value)
{
    JavaValue v;
    v.kind = Kind::Int;
    v.integer = value;
    return v;
}

JavaValue JavaValue::ofFloat(double value)
{
    JavaValue v;
    v.kind = Kind::Float;
    v.real = value;
    return v;
}

// Stores the pointer only; wrapping a string does not change who releases it.
JavaValue JavaValue::ofObject(JavaString* value)
{
    JavaValue v;
    v.kind = Kind::Object;
    v.object = value;
    return v;
}

JavaCallRegistry* JavaCallRegistry::getInstance()
{
    if (!gRegistry) {
        gRegistry = new JavaCallRegistry;
    }
    return gRegistry;
}

void JavaCallRegistry::destroyInstance()
{
    delete gRegistry;
    // Clearing the pointer lets a later getInstance start over with an empty registry.
    gRegistry = nullptr;
}

JavaCallRegistry::~JavaCallRegistry()
{
    // References not yet released are freed with the registry, so no JavaString pointer may be
    // used after destroyInstance.
    for (JavaString* string : mLocalRefs) {
        delete string;
    }
}

bool JavaCallRegistry::registerStaticMethod(
    const std::string& classPath, const std::string& name, const std::string& signature, Method method)
{
    Entry entry;
    // Parsing fills the entry's kinds as part of the check, and a refusal comes before either
    // table is touched.
    if (classPath.empty() || name.empty() || !method
        || !parseSignature(signature, entry.argumentKinds, entry.returnKind)) {
        logAssert("platform/JavaCallRegistry", "registerStaticMethod", __LINE__);
        return false;
    }
    entry.classPath = classPath;
    entry.name = name;
    entry.signature = signature;
    entry.method = std::move(method);
    // emplace leaves a known class path alone, so a class keeps the ID it got first. IDs start at
    // 1 because 0 marks an unfilled JavaMethodInfo.
    mClasses.emplace(classPath, static_cast<int>(mClasses.size()) + 1);
    for (Entry& existing : mEntries) {
        if (existing.classPath == classPath && existing.name == name && existing.signature == signature) {
            // Replacing in place keeps the index, so a JavaMethodInfo looked up earlier now calls
            // the new method.
            existing = std::move(entry);
            return true;
        }
    }
    mEntries.push_back(std::move(entry));
    return true;
}

void JavaCallRegistry::unregisterAll()
{
    mEntries.clear();
    mClasses.clear();
}

bool JavaCallRegistry::getStaticMethodInfo(JavaMethodInfo& info, const char* classPath, const char* name,
    const char* signature, std::string* error) const
{
    info = JavaMethodInfo();
    if (classPath && name && signature) {
        auto cls = mClasses.find(classPath);
        for (std::size_t i = 0; cls != mClasses.end() && i < mEntries.size(); ++i) {
            const Entry& entry = mEntries[i];
            if (entry.classPath == classPath && entry.name == name && entry.signature == signature) {
                // The lookup is const, but the info must carry an environment that calls can be
                // made on; entryFor later compares it with its own address.
                info.env = const_cast<JavaCallRegistry*>(this);
                info.classID = cls->second;
                info.methodID = static_cast<int>(i) + 1;
                return true;
            }
        }
    }
    if (error) {
        *error = "not found";
    }
    return false;
}

const JavaCallRegistry::Entry* JavaCallRegistry::entryFor(const JavaMethodInfo& info, char returnKind,
    const std::vector<JavaValue>& args, const char* function) const
{
    // Stops an info left cleared by a failed lookup (null env, method ID 0), one from another
    // registry, and an ID beyond the present table.
    if (info.env != this || info.methodID <= 0 || static_cast<std::size_t>(info.methodID) > mEntries.size()) {
        logAssert("platform/JavaCallRegistry", function, __LINE__);
        return nullptr;
    }
    const Entry& entry = mEntries[static_cast<std::size_t>(info.methodID) - 1];
    // The counts are compared first, so the loop below can index both lists with the same `i`.
    bool fits = callForm(entry.returnKind) == returnKind && args.size() == entry.argumentKinds.size();
    for (std::size_t i = 0; fits && i < args.size(); ++i) {
        fits = argumentFits(entry.argumentKinds[i], args[i]);
    }
    if (!fits) {
        log(Priority::Error, "JavaCallRegistry: %s %s%s called with the wrong form or arguments",
            entry.classPath.c_str(), entry.name.c_str(), entry.signature.c_str());
        logAssert("platform/JavaCallRegistry", function, __LINE__);
        return nullptr;
    }
    return &entry;
}

JavaValue JavaCallRegistry::invoke(
    const JavaMethodInfo& info, char returnKind, const std::vector<JavaValue>& args, const char* function)
{
    const Entry* entry = entryFor(info, returnKind, args, function);
    if (!entry) {
        // The None value becomes 0 or null in the typed call forms.
        return {};
    }
    // A copy: the method may register or clear methods while it runs.
    Method method = entry->method;
    return method(*this, args);
}

void JavaCallRegistry::callStaticVoidMethod(const JavaMethodInfo& info, const std::vector<JavaValue>& args)
{
    invoke(info, 'V', args, "callStaticVoidMethod");
}

int JavaCallRegistry::callStaticIntMethod(const JavaMethodInfo& info, const std::vector<JavaValue>& args)
{
    JavaValue result = invoke(info, 'I', args, "callStaticIntMethod");
    // The signature's return kind was checked, but the function may still hand back another kind
    // of value; that counts as 0.
    return result.kind == JavaValue::Kind::Int ? static_cast<int>(result.integer) : 0;
}

JavaString* JavaCallRegistry::callStaticObjectMethod(
    const JavaMethodInfo& info, const std::vector<JavaValue>& args)
{
    JavaValue result = invoke(info, 'L', args, "callStaticObjectMethod");
    if (result.kind != JavaValue::Kind::Object || !result.object) {
        return nullptr;
    }
    // Only references this registry handed out can come back as results.
    if (!mLocalRefs.count(result.object)) {
        logAssert("platform/JavaCallRegistry", "callStaticObjectMethod", __LINE__);
        return nullptr;
    }
    return result.object;
}

JavaString* JavaCallRegistry::newStringUTF(const char* utf8)
{
    // A null text becomes an empty string, so the result is never null.
    auto* string = new JavaString { utf8 ? utf8 : "" };
    mLocalRefs.insert(string);
    return string;
}

std::string JavaCallRegistry::getStringUTF(const JavaString* string)
{
    return string ? string->utf8 : std::string();
}

void JavaCallRegistry::deleteLocalRef(JavaString* string)
{
    if (!string) {
        return;
    }
    // The set is searched by address without reading the string, which is how a reference already
    // released can be recognised.
    auto it = mLocalRefs.find(string);
    if (it == mLocalRefs.end()) {
        logAssert("platform/JavaCallRegistry", "deleteLocalRef", __LINE__);
        return;
    }
    mLocalRefs.erase(it);
    delete string;
}

} // namespace plat
