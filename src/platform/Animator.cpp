// Animator states played as named tweens on the animator's own object; the "animator" template key builds one.
#include "platform/Animator.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/Templates.h"
#include "platform/Tween.h"
#include "platform/UI.h"

namespace crumble {

namespace {
// Turns a template's "animator" object into named states and plays one state at a time on the
// animator's own object. SetTrigger stops the tweens of the previous state, then starts one tween
// for each effect the new state has, plus a clock tween that runs for the full time. They all
// carry this one name, so a single StopByName call ends the whole set without touching tweens of
// other names on the object. A run number taken at each start lets the clock tell whether its
// state is still the current one.
constexpr const char* kTweenName = "Animator";

// A plain number fills all three axes. A two-element array takes its z from defaultZ: callers pass
// 1 for scales and 0 for moves, so the move [0, -50] becomes (0, -50, 0). On failure `out` is left
// untouched.
bool ReadVector(const nlohmann::json& j, Vector3& out, float defaultZ) {
    if (j.is_number()) {
        float v = j.get<float>();
        out = {v, v, v};
        return true;
    }
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    for (auto& e : j)
        if (!e.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : defaultZ};
    return true;
}

// Templates name the animator's states; any template with the key gets an Animator.
const bool registered = [] {
    Templates::RegisterSection("animator", [](GameObject& object, const nlohmann::json& states) {
        // An Animator already on the object is reused, so the states join those it has instead of
        // going to a second component.
        Animator* a = object.GetComponent<Animator>();
        if (!a) a = object.AddComponent<Animator>();
        a->LoadStates(states);
    });
    Templates::RegisterComponent<Animator>("Animator");
    return true;
}();
}  // namespace

// Defined here so the class's code (and the template key above) comes with any use of it.
void Animator::Awake() { (void)registered; }

void Animator::Start() {
    // A state triggered before Start leaves current_ set, and the automatic "Play" must not cut it
    // short.
    if (FindState("Play") && current_.empty()) SetTrigger("Play");
}

// A malformed entry costs only itself: a state that isn't an object is skipped, and a bad scale,
// move or fade is dropped while the rest of that state is still added.
void Animator::LoadStates(const nlohmann::json& states) {
    if (!states.is_object()) return;
    for (auto& [name, s] : states.items()) {
        if (!s.is_object()) continue;
        AnimatorState state;
        state.name = name;
        if (auto it = s.find("scale"); it != s.end() && it->is_array() && it->size() == 2) {
            Vector3 from, to;
            // Both ends must parse before either is stored. SetTrigger tests only scaleFrom and
            // then dereferences scaleTo, so the two have to be set together.
            if (ReadVector((*it)[0], from, 1) && ReadVector((*it)[1], to, 1)) {
                state.scaleFrom = from;
                state.scaleTo = to;
            }
        }
        if (auto it = s.find("move"); it != s.end()) {
            Vector3 by;
            if (ReadVector(*it, by, 0)) state.moveBy = by;
        }
        if (auto it = s.find("fade");
            it != s.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
            state.fadeFrom = (*it)[0].get<float>();
            state.fadeTo = (*it)[1].get<float>();
        }
        // A negative time becomes 0.
        if (auto it = s.find("time"); it != s.end() && it->is_number()) state.time = std::max(0.0f, it->get<float>());
        if (auto it = s.find("pingPong"); it != s.end() && it->is_boolean()) state.pingPong = it->get<bool>();
        if (auto it = s.find("ease"); it != s.end() && it->is_string()) {
            if (auto e = Ease::FromName(it->get<std::string>()))
                state.ease = *e;
            else
                Log::Line("Animator state " + name + ": unknown ease \"" + it->get<std::string>() + "\"");
        }
        AddState(std::move(state));
    }
}

// A state with a known name replaces the old one in place, so names stay unique and FindState has
// at most one match.
void Animator::AddState(AnimatorState state) {
    for (auto& s : states_)
        if (s.name == state.name) {
            s = std::move(state);
            return;
        }
    states_.push_back(std::move(state));
}

// The result points into states_, so it may dangle once a state is added.
const AnimatorState* Animator::FindState(const std::string& name) const {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

// A callback takes over the fade completely. Without one, the alpha is written to the graphics and
// sprites on this object alone; children are not visited.
void Animator::ApplyFade(float alpha) {
    if (onFade) {
        onFade(alpha);
        return;
    }
    for (auto& c : gameObject().components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get()))
            g->color.a = alpha;
        else if (auto* r = dynamic_cast<SpriteRenderer*>(c.get()))
            r->color.a = alpha;
    }
}

void Animator::SetTrigger(const std::string& name) {
    const AnimatorState* found = FindState(name);
    if (!found) return;
    const AnimatorState state = *found;  // callbacks below may change the list
    GameObject* self = &gameObject();
    // The old tweens must go before the new ones start, because both use the same name and a later
    // stop would end the new ones too.
    Tween::StopByName(self, kTweenName);
    current_ = state.name;
    playing_ = true;
    const std::uint64_t run = ++run_;

    const double time = state.time;
    const int rounds = state.pingPong ? 2 : 1;
    // One leg of the movement. A pingPong state of 0.1 s gets two legs of 0.05 s, so there and
    // back together still take the state's full time.
    const double leg = time / rounds;
    auto shape = [&](TweenHandle h) {
        h.SetEase(state.ease).SetName(kTweenName);
        if (state.pingPong) h.SetLoops(2, LOOP_TYPE::PING_PONG);
    };
    if (state.scaleFrom) {
        transform().localScale = *state.scaleFrom;  // at once, so an opening popup never shows full size first
        shape(Tween::Scale(self, *state.scaleTo, leg));
    }
    if (state.moveBy) shape(Tween::MoveBy(self, *state.moveBy, leg));
    if (state.fadeFrom) {
        ApplyFade(*state.fadeFrom);
        Ref<Animator> me(this);
        // The tween's callback may outlive this component, so it holds a Ref and checks it before
        // each use.
        shape(Tween::Value(self, *state.fadeFrom, *state.fadeTo, leg, [me](float a) {
            if (me) me->ApplyFade(a);
        }));
    }
    // The state's clock: its end is reported once, unless another state cut it short.
    Ref<Animator> me(this);
    Tween::Value(self, 0, 1, time, [](float) {}).SetEase(EASE::LINEAR).SetName(kTweenName).OnComplete([me, run] {
        // A different run number means another state has started since, and this clock must not
        // report an end for it.
        if (!me || me->run_ != run) return;
        // Cleared before the callback, so a handler that triggers the next state leaves playing_
        // true.
        me->playing_ = false;
        if (me->OnStateEnd) me->OnStateEnd(me->current_);
    });
}

}  // namespace crumble
