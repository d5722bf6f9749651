// Registers the board subsystem's components so scenes can name them.
#include "board/BoardComponents.h"

#include "board/BelowBoard.h"
#include "board/BoardCamera.h"
#include "platform/Templates.h"

namespace crumble {
void RegisterBoardComponents() {
    Templates::RegisterComponent<BoardCamera>("BoardCamera");
    Templates::RegisterComponent<BelowBoard>("BelowBoard");
}
}  // namespace crumble
