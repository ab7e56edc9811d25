/*
 * Settles where the player's files go and whether they can be written there. filesFolder tries its
 * sources in a fixed order and the first usable one wins; the environment and the home folder come
 * in through functions, so a caller can supply others.
 */
#include "HostPaths.h"

#include "platform/core/FileUtils.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace HostPaths {

namespace {

// An empty path stays empty, as a slash alone would name the root folder.
std::string withSlash(std::string path)
{
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

std::string absolute(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::path full = std::filesystem::absolute(path, ignored);
    return full.empty() ? path : full.lexically_normal().string();
}

// A variable set to nothing counts as unset, so that the next rule applies.
const char* value(const Lookup& env, const char* name)
{
    const char* text = env ? env(name) : nullptr;
    return text && *text ? text : nullptr;
}

} // namespace

const char* fromEnvironment(const char* name)
{
    return std::getenv(name);
}

std::string accountHome()
{
    // sysconf gives -1 when it knows no limit. The strings of `entry` lie in this buffer, so
    // pw_dir is copied into the returned string before the buffer goes.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry { };
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) {
        return "";
    }
    return found->pw_dir;
}

std::string filesFolder(const std::string& dataDirOption, const Lookup& env, const HomeLookup& home)
{
    if (!dataDirOption.empty()) {
        // With /work as the working folder, "saves" becomes /work/saves/files/.
        return withSlash(absolute(dataDirOption)) + "files/";
    }
    if (const char* dir = value(env, "GLIMMORA_DATA_DIR")) {
        return withSlash(absolute(dir));
    }
    if (const char* xdg = value(env, "XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return withSlash(xdg) + "glimmora/files/";
    }
    std::string folder;
    if (const char* own = value(env, "HOME"); own && own[0] == '/') {
        folder = own;
    } else if (home) {
        folder = home();
    }
    if (folder.empty() || folder[0] != '/') {
        return "";
    }
    return withSlash(folder) + ".local/share/glimmora/files/";
}

std::string cipherKey(const Lookup& env)
{
    const char* key = value(env, "GLIMMORA_CIPHER_KEY");
    return key ? key : "";
}

bool canWriteIn(const std::string& folder, std::string& why)
{
    struct stat st;
    if (::stat(folder.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
        why = "it is a file, not a folder";
        return false;
    }
    if (!plat::FileUtils::createDirectories(folder)) {
        why = std::string("it cannot be made: ") + std::strerror(errno);
        return false;
    }
    // Making a file is the real test of whether one can be made. mkstemp writes the chosen name
    // into `probe` in place, and unlink needs that name.
    std::string probe = withSlash(folder) + ".glimmora-write-XXXXXX";
    int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        why = std::string("nothing can be written in it: ") + std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

} // namespace HostPaths
