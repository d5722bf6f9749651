// crumble-level: the level designer's tool (encode, decode, validate, show, …) — dispatch.
#include <cstdio>
#include <cstring>

#include "Command.h"
#include "platform/Log.h"

namespace crumble::leveltool {

namespace {
// A function-local static is built on the first call, so a command can be added during static
// initialization, whatever order the source files are initialized in.
std::vector<Command>& Table() {
    static std::vector<Command> table;
    return table;
}
}  // namespace

// The constant true gives the call a value, so it can initialize a namespace-scope variable.
bool RegisterCommand(const Command& command) {
    Table().push_back(command);
    return true;
}

const std::vector<Command>& Commands() { return Table(); }

int UsageError(const Command& command) {
    std::fprintf(stderr, "usage: crumble-level %s\n", command.usage);
    return 2;
}

}  // namespace crumble::leveltool

int main(int argc, char** argv) {
    using namespace crumble::leveltool;
    crumble::Log::SetEcho(false);
    if (argc >= 2) {
        for (const auto& c : Commands())
            if (std::strcmp(argv[1], c.name) == 0) return c.run(Args(argv + 2, argv + argc));
        // strcmp gives 0 for a match, so a help word skips this message; the usage list and exit
        // code 2 follow either way.
        if (std::strcmp(argv[1], "help") && std::strcmp(argv[1], "--help") && std::strcmp(argv[1], "-h"))
            std::fprintf(stderr, "crumble-level: unknown command \"%s\"\n", argv[1]);
    }
    std::fprintf(stderr, "usage: crumble-level <command> ...\n");
    for (const auto& c : Commands()) std::fprintf(stderr, "  %-36s %s\n", c.usage, c.summary);
    return 2;
}
