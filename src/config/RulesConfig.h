// The rules core's tunables as the configuration gives them: the one mapping the play screen and
// the level tools share, so a tunable added to both cannot reach only one of them.
#pragma once

#include "config/Configure.h"
#include "rules/State.h"

namespace crumble {

inline rules::Config RulesConfigFrom(const Configure& c) {
    rules::Config r;
    r.swapTime = c.swapTime;
    r.destroyTime = c.destroyTime;
    r.dropTime = c.dropTime;
    r.changingTime = c.changingTime;
    r.hintDelay = c.hintDelay;
    r.scoreItem = c.scoreItem;
    r.finishedScoreItem = c.finishedScoreItem;
    r.encouragingPopup = c.encouragingPopup;
    r.calmCascadeAfter = c.calmCascadeAfter;
    r.plusMoves = c.plusMoves;
    r.checkSwap = c.checkSwap;
    r.showHint = c.showHint;
    return r;
}

}  // namespace crumble
