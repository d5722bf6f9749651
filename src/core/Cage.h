// Cage is declared with the other node layers in Tile.h.
#pragma once

#include "core/Tile.h"
