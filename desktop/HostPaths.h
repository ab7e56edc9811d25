#pragma once

#include <functional>
#include <string>

// The desktop's rules for where the game's files live on this machine. The platform
// reads no environment; the host decides here and hands the folders in.
namespace HostPaths {

using Lookup = std::function<const char*(const char* name)>;
using HomeLookup = std::function<std::string()>;

// The environment of this process.
const char* fromEnvironment(const char* name);
// The home folder of the account the game runs as, from the system's user list;
// empty when it has none.
std::string accountHome();

// The player's files folder, absolute and ending in "/":
//   --data-dir DIR          DIR/files/
//   GLIMMORA_DATA_DIR=DIR   DIR itself (it names the files folder)
//   XDG_DATA_HOME=DIR       DIR/glimmora/files/, only when DIR is absolute (a relative
//                           value is ignored, as the XDG rules ask)
//   otherwise               $HOME/.local/share/glimmora/files/, with the account's home
//                           folder when HOME is unset or relative
//   no home at all          empty: nothing is saved (never a shared folder such as
//                           /tmp, where another user could lay links for the game)
// A relative DIR of the first two is taken from the working folder, so that a file in
// it is never looked for through the resource folders.
std::string filesFolder(
    const std::string& dataDirOption, const Lookup& env = fromEnvironment, const HomeLookup& home = accountHome);

// GLIMMORA_CIPHER_KEY, or empty for the built-in key.
std::string cipherKey(const Lookup& env = fromEnvironment);

// True when files can be made in `folder` (created when missing); else why not.
bool canWriteIn(const std::string& folder, std::string& why);

} // namespace HostPaths
