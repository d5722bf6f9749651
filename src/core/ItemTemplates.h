// Which template each item kind is built from and the colour an item of a kind gets: both read
// from the kind table (kItemKinds).
#pragma once

#include <string>

#include "core/Vocabulary.h"

namespace crumble {

// The template path of a concrete item kind; empty for NONE and the three random placeholders.
std::string ItemTemplatePath(ITEM_TYPE type);
// The colour rule: cookie family, gingerbread and rock candy of colour c give c, collectible n
// gives n, everything else 0.
int ItemColor(ITEM_TYPE type);

}  // namespace crumble
