// Registers the board's component types so templates and scenes can name them.
#include "core/PlayComponents.h"

#include "core/Board.h"
#include "platform/Templates.h"

namespace crumble {

void RegisterPlayComponents() {
    Templates::RegisterComponent<Board>("Board");
    Templates::RegisterComponent<Node>("Node");
    Templates::RegisterComponent<Item>("Item");
    Templates::RegisterComponent<Tile>("Tile");
    Templates::RegisterComponent<Waffle>("Waffle");
    Templates::RegisterComponent<Cage>("Cage");
}

}  // namespace crumble
