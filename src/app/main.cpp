// Entry point of the game: chooses what to run from the command line.
#include <iostream>
#include <string_view>

#include "app/HeadlessDemo.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--headless-demo") return crumble::app::RunHeadlessDemo(std::cout);
    std::cout << "usage: crumble --headless-demo   (runs a small scene for 3 simulated seconds without a window)\n";
    return 0;
}
