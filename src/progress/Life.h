// The map's life bar ("LifeBar"): counts lives back on the recovery timer and credits time away.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace crumble {

class Configure;
class Text;

// The life state itself lives in Configure (life, maxLife, timer, exitDateTime, the recovery
// period) so it survives scene changes; this component counts and shows it while the map is up.
class Life : public Component {
public:
    float oneLifeRecoveryTime = 0;  // seconds
    bool runTimer = false;
    Ref<Text> lifeText;
    Ref<Text> timerText;

    void AddLife(int count);
    // One life, whatever `count` is, never below 0; stamps the time the counting stopped.
    void ReduceLife(int count);
    // Credits the time since Configure.exitDateTime; false when that refilled every life.
    bool CheckRecoveryTime();
    void CalculateTimer(float duration);

    void Awake() override;
    void Start() override;
    void Update() override;
    void BindFields(FieldBinder& fields) override;

private:
    void ShowLife();
};

// Makes Configure store the lives on pause and quit and read them back on resume.
void InstallLifeHandlers();

}  // namespace crumble
