// glimcipher enc|dec IN OUT — the image cipher from the command line.
#include "platform/core/ImageCipher.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Replaces whatever bytes held. An empty file counts as read and gives an empty vector.
bool readFile(const char* path, std::vector<uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool writeFile(const char* path, const std::vector<uint8_t>& bytes)
{
    // An existing file is cut to nothing first, so a shorter result leaves no tail of the old one.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Hands back 2 for main to return, apart from the 1 that a failed read, decipher or write gives.
int usage()
{
    std::fprintf(stderr,
        "usage: glimcipher enc|dec IN OUT\n"
        "  enc  encipher an image file for the game's resource folder\n"
        "  dec  decipher a shipped image back to a plain PNG or JPEG\n"
        "The key is GLIMMORA_CIPHER_KEY from the environment, else the built-in default.\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        return usage();
    }
    bool encipher = std::strcmp(argv[1], "enc") == 0;
    if (!encipher && std::strcmp(argv[1], "dec") != 0) {
        return usage();
    }
    // The game's own key rule: the environment's key, else the built-in one.
    if (const char* key = std::getenv("GLIMMORA_CIPHER_KEY")) {
        // Has to come before the cipherKey() calls below, which fetch the key for both directions.
        plat::setCipherKey(key);
    }
    std::vector<uint8_t> in;
    if (!readFile(argv[2], in)) {
        std::fprintf(stderr, "glimcipher: cannot read %s\n", argv[2]);
        return 1;
    }
    // The result is built whole in memory and OUT is opened only afterwards, so IN and OUT may be
    // the same path, and a failed decipher leaves OUT untouched.
    std::vector<uint8_t> out;
    if (encipher) {
        out = plat::encipherBytes(in, plat::cipherKey());
    } else {
        std::string error;
        if (!plat::decipherBytes(in.data(), in.size(), plat::cipherKey(), out, &error)) {
            std::fprintf(stderr, "glimcipher: %s: %s\n", argv[2], error.c_str());
            return 1;
        }
    }
    if (!writeFile(argv[3], out)) {
        std::fprintf(stderr, "glimcipher: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
