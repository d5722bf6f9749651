// Replacing pictures at start with the variant that suits the screen.
#include "screens/ResourceManager.h"

#include "platform/Engine.h"

namespace crumble {

std::string ResourceManager::Prefix() { return Screen::height() < 700 ? "360p/" : ""; }

void ResourceManager::Awake() {}

Routine ResourceManager::Replace() { co_return; }

}  // namespace crumble
