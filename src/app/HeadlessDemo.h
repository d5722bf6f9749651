// The headless demo: a small scene whose routines and tweens run for 3 simulated seconds, told line by line.
#pragma once

#include <ostream>

namespace crumble::app {
// Builds the scene, runs it and writes time-stamped lines of what happened; returns the exit code.
int RunHeadlessDemo(std::ostream& out);
}  // namespace crumble::app
