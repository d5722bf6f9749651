// Reads a whole file into a string.
#include "platform/TextFile.h"

#include <fstream>
#include <sstream>

namespace crumble {

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace crumble
