// Replaces pictures at start with their small-screen ("360p/") or full-size versions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace crumble {

struct MyTexture {
    std::string TextAssetPath;  // asset holding the encoded picture (PNG or JPEG)
    std::string TextureRef;     // the picture it overwrites
};

class ResourceManager : public Component {
public:
    std::vector<MyTexture> ReplacementTextures;

    // What each replacement loaded, in order: the picture, the asset path used and its bytes.
    struct Replaced {
        std::string texture;
        std::string path;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Replaced> replaced;
    // Set when an asset was missing or not a picture; the replacements before it stay.
    std::string error;
    bool done = false;

    // "360p/" below 700 pixels of screen height, else empty.
    static std::string Prefix();

    void BindFields(FieldBinder& fields) override;
    void Awake() override;

private:
    Routine Replace();
};

}  // namespace crumble
