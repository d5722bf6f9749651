// Runs a command-line tool as a shell would and keeps what it printed and how it exited, for the
// tests of the tools a designer or a player runs by hand.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace crumble::testing {

struct ToolRun {
    int code;  // the exit code; -1 if the tool did not exit normally
    std::string out;
};

// `command` as the shell reads it; standard error is kept with the output unless the command
// sends it elsewhere itself.
inline ToolRun RunTool(const std::string& command) {
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buffer[512];
    while (pipe)
        if (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        else
            break;
    const int status = pipe ? ::pclose(pipe) : -1;
    return {status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

}  // namespace crumble::testing
