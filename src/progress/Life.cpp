// Life bar counting, time-away credit, and the pause/resume/quit storage of the life state.
#include "progress/Life.h"

#include <algorithm>
#include <chrono>

#include "config/Configure.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "progress/DateText.h"
#include "progress/LifeTimer.h"

namespace crumble {

namespace {
Configure* Config() { return Configure::instance.get(); }

// The bar's heart already shows the count, so with every life there the timer's place says so.
constexpr const char* kFullText = "Full";

void SetText(const Ref<Text>& widget, const std::string& value) {
    if (widget) widget->text = value;
}

// Seconds from the date text to now: an unreadable text counts as now, a clock set back as 0.
double SecondsSince(std::string& dateText) {
    auto then = DateText::Parse(dateText);
    const auto now = DateText::Now();
    if (!then) {
        dateText = DateText::Format(now);
        return 0;
    }
    return std::max(0.0, std::chrono::duration<double>(now - *then).count());
}

void SaveLifeInfo(Configure& c) {
    SettingsStore::SetFloat(Configure::stringTimer, c.timer);
    SettingsStore::SetInt(Configure::stringLife, c.life);
    SettingsStore::SetString(Configure::exit_date_time, DateText::NowText());
    SettingsStore::Save();
}

// Reads the stored life state back into Configure.
void ReadStoredLives(Configure& c) {
    c.exitDateTime = SettingsStore::GetString(Configure::exit_date_time, std::string(DateText::kZeroDate));
    c.timer = SettingsStore::GetFloat(Configure::stringTimer, 0);
    if (!(c.timer >= 0 && c.timer <= LifeTimer::kLongestTimer)) c.timer = 0;  // a damaged store counts from now
    c.life = std::clamp(SettingsStore::GetInt(Configure::stringLife, c.maxLife), 0, std::max(0, c.maxLife));
}

void Resume(Configure& c) {
    GameObject* bar = GameObject::Find("LifeBar");
    if (!bar) return;  // the map is not shown; its start reads the lives when it comes back
    ReadStoredLives(c);
    if (Life* life = bar->GetComponent<Life>()) life->runTimer = false;
}
}  // namespace

void InstallLifeHandlers() {
    Configure::saveLifeInfoHandler = SaveLifeInfo;
    Configure::resumeHandler = Resume;
}

void Life::BindFields(FieldBinder& fields) {
    fields.Ref("lifeText", lifeText);
    fields.Ref("timerText", timerText);
}

void Life::Awake() { InstallLifeHandlers(); }

void Life::ShowLife() {
    if (Configure* c = Config()) SetText(lifeText, std::to_string(c->life));
}

void Life::AddLife(int count) {
    Configure* c = Config();
    if (!c) return;
    c->life = std::min(c->maxLife, c->life + std::max(0, count));
    ShowLife();
}

void Life::ReduceLife(int /*count*/) {
    Configure* c = Config();
    if (!c) return;
    c->life = std::max(0, c->life - 1);
    ShowLife();
    c->exitDateTime = DateText::NowText();
    // Stored at once: a game that ends mid-level without a pause (a closed browser tab, whose
    // last write-back may not finish; a crash) must not give the life back.
    c->SaveLifeInfo();
}

bool Life::CheckRecoveryTime() {
    Configure* c = Config();
    if (!c) return false;
    if (DateText::IsZero(c->exitDateTime)) c->exitDateTime = DateText::NowText();
    const double away = SecondsSince(c->exitDateTime);
    if (LifeTimer::RefillsAll(c->life, c->maxLife, away, oneLifeRecoveryTime)) {
        c->life = c->maxLife;
        ShowLife();
        c->timer = 0;
        return false;
    }
    LifeTimer::Advance(c->life, c->maxLife, c->timer, away, oneLifeRecoveryTime);
    ShowLife();
    return true;
}

void Life::CalculateTimer(float duration) {
    Configure* c = Config();
    if (!c) return;
    LifeTimer::Advance(c->life, c->maxLife, c->timer, duration, oneLifeRecoveryTime);
    ShowLife();
}

void Life::Start() {
    Configure* c = Config();
    if (!c) return;
    if (!SettingsStore::HasKey(Configure::stringLife)) {  // a first run
        c->life = c->maxLife;
        ShowLife();
        SetText(timerText, kFullText);
        SettingsStore::SetInt(Configure::stringLife, c->life);
        SettingsStore::Save();
    }
    if (c->timer == 0) ReadStoredLives(*c);
    oneLifeRecoveryTime =
        static_cast<float>(LifeTimer::Period(c->lifeRecoveryHour, c->lifeRecoveryMinute, c->lifeRecoverySecond));
}

void Life::Update() {
    Configure* c = Config();
    if (!c) return;
    const float dt = Time::deltaTime();
    if (runTimer) {
        CalculateTimer(dt);
    } else if (c->life < c->maxLife && CheckRecoveryTime()) {
        runTimer = true;
        CalculateTimer(dt);
    }
    if (c->life >= c->maxLife) {
        ShowLife();
        SetText(timerText, kFullText);
        runTimer = false;
        c->timer = 0;
        return;
    }
    SetText(timerText, LifeTimer::Countdown(c->timer, c->lifeRecoveryHour > 0));
}

}  // namespace crumble
