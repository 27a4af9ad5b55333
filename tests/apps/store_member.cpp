// Prints one member of a store file (an AMF3 record), so a shell test can read what the game saved.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "libs/amf3/Reader.h"

// Decodes a whole store file as one AMF3 value and prints the description of the named member on
// standard output. Messages go to standard error, with status 2 for a wrong argument count and 1
// for a file, decoding or lookup failure.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s STORE_FILE MEMBER\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    try {
        const amf3::Value record = amf3::decode(bytes);
        const amf3::Object* object = record.object();
        // A record that is not an object ends up in the same branch as a missing member.
        const amf3::Value* member = object ? object->find(argv[2]) : nullptr;
        if (!member) {
            std::fprintf(stderr, "%s: %s has no member %s\n", argv[0], argv[1], argv[2]);
            return 1;
        }
        std::cout << member->describe() << "\n";
    } catch (const amf3::Error& e) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], e.what());
        return 1;
    }
    return 0;
}
