// The notice popup: one message and OK.
#include "screens/Notice.h"

#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "screens/Popup.h"

namespace crumble {

// Opens the notice template through PopupOpener, then writes the caller's words into the Text
// bound as "message"; a notice with no such Text still opens, with its wording unchanged.
void UINotice::BindFields(FieldBinder& fields) { fields.Ref("message", message); }

UINotice* UINotice::Show(const std::string& words) {
    GameObject* opened = PopupOpener::Open(kTemplate);
    UINotice* notice = opened ? opened->GetComponent<UINotice>() : nullptr;
    if (notice)
        if (Text* text = notice->message.get()) text->text = words;
    return notice;
}

}  // namespace crumble
