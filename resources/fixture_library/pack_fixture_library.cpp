// Build tool: packs the built-in fixture definitions into the scrambled "fixture_library.dat"
// that the fixture library reads at start-up. Usage: pack_fixture_library <output> <files...>.
// The definitions are joined in the order given, each ending with a line feed; each starts with
// its "fixture =" line, at which the library splits the data again.
#include "fixture_library/library_keystream.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: pack_fixture_library <output> <definition files...>\n");
        return 2;
    }
    std::string packed;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "pack_fixture_library: cannot read %s\n", argv[i]);
            return 1;
        }
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!text.empty() && text.back() != '\n')
            text.push_back('\n');
        packed += text;
    }
    LibraryKeystream::apply(reinterpret_cast<unsigned char*>(&packed[0]), packed.size());
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(packed.data(), std::streamsize(packed.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "pack_fixture_library: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
