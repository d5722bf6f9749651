// A short message in a popup of its own, with an OK button: what the player must be told.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace crumble {

class Text;

class UINotice : public Component {
public:
    Ref<Text> message;

    static constexpr const char* kTemplate = "Popups/NoticePopup";

    void BindFields(FieldBinder& fields) override;
    // Opens the notice over whatever is on screen; none when its template is missing.
    static UINotice* Show(const std::string& words);
};

}  // namespace crumble
