// The top bar: level label, the counting score, moves left, the star progress bar and the cake.
#include "goals/UITop.h"

#include <string>

#include "config/Configure.h"
#include "goals/GoalsCommon.h"
#include "level/LevelLoader.h"
#include "platform/Engine.h"
#include "platform/Templates.h"
#include "platform/Tween.h"
#include "platform/UI.h"

namespace crumble {

void UITop::BindFields(FieldBinder& fields) {
    fields.Ref("levelText", levelText);
    fields.Ref("scoreText", scoreText);
    fields.Ref("movesText", movesText);
    fields.Ref("progess", progess);
    fields.Ref("cake", cake);
    fields.Ref("progressStar1", progressStar1);
    fields.Ref("progressStar2", progressStar2);
    fields.Ref("progressStar3", progressStar3);
    fields.Float("duration", duration);
}

// Must run before UpdateProgressBar, which measures the score against the star thresholds stored
// here. Without a loader the level, moves and thresholds all become 0 and the cake keeps its
// picture.
void UITop::Start() {
    LevelLoader* loader = goals::Loader();
    Configure* config = goals::Config();
    const int level = loader ? loader->level : 0;
    if (Text* t = levelText.get()) t->text = "Level " + std::to_string(level);
    if (Text* t = scoreText.get()) t->text = "0";
    moves = loader ? loader->moves : 0;
    if (config && config->beginFiveMoves) moves += config->plusMoves;
    ShowMoves();
    star1 = loader ? loader->score1Star : 0;
    star2 = loader ? loader->score2Star : 0;
    star3 = loader ? loader->score3Star : 0;
    if (Image* bar = progess.get()) bar->fillAmount = 0;
    if (Image* c = cake.get(); c && loader) c->sprite = Configure::Cake("cake_" + std::to_string(loader->cake) + "_1");
}

void UITop::UpdateScoreAmount(int score) { StartCoroutine(StartUpdateScore(score)); }

Routine UITop::StartUpdateScore(int target) {
    const double began = Time::time();
    const int from = start;
    for (;;) {
        const double elapsed = Time::time() - began;
        // Leaving before the division also covers a duration of 0: the loop then ends on its first
        // pass and the final number is written at once.
        if (elapsed >= duration) break;
        const float f = static_cast<float>(elapsed / duration);
        if (Text* t = scoreText.get())
            t->text =
                std::to_string(static_cast<int>(static_cast<float>(from) + (static_cast<float>(target - from)) * f));
        co_await WaitNextFrame{};
    }
    // The last frame's step falls short of the target, so the exact number is written after the
    // loop, and the next count begins from it.
    start = target;
    if (Text* t = scoreText.get()) t->text = std::to_string(target);
}

void UITop::UpdateProgressBar(int score) {
    int band = 0;
    progress = goals::ProgressForScore(score, star1, star2, star3, band);
    // Index 0 is padding so that band 1 to 3 can be used as the index directly. The greeting flags
    // make each band's cake change and gold star happen once, however often the score is updated
    // within it.
    bool* greetings[] = {nullptr, &greeting1, &greeting2, &greeting3};
    Image* stars[] = {nullptr, progressStar1.get(), progressStar2.get(), progressStar3.get()};
    // Only the band the score lands in greets: a band jumped over keeps its star grey.
    if (band >= 1 && !*greetings[band]) {
        *greetings[band] = true;
        LevelLoader* loader = goals::Loader();
        if (Image* c = cake.get(); c && loader) {
            // Start shows the picture ending in "_1", so the suffixes run one ahead of the band:
            // band 1 with cake 5 gives "cake_5_2".
            static const char* suffix[] = {"", "_2", "_3", "_4"};
            c->sprite = Configure::Cake("cake_" + std::to_string(loader->cake) + suffix[band]);
            Tween::PunchScale(&c->gameObject(), Vector3(0.5f, 0.5f, 0), 2.0);
        }
        StartCoroutine(Star2Gold(stars[band]));
    }
    StartCoroutine(StartUpdateProgress(progress));
}

Routine UITop::StartUpdateProgress(float target) {
    // The coroutine gives up control between frames, so the image is held through a Ref and tested
    // again on each pass instead of being trusted from the first check.
    Ref<Image> bar = progess;
    if (!bar) co_return;
    // Starts from the fill on screen, not from an earlier target, so a new call does not make the
    // bar jump. From 0.2 to 0.6 the bar stands at 0.4 after 0.25 seconds.
    const float from = bar->fillAmount;
    const double began = Time::time();
    for (;;) {
        const double elapsed = Time::time() - began;
        if (elapsed >= 0.5) break;
        if (bar) bar->fillAmount = from + (target - from) * static_cast<float>(elapsed / 0.5);
        co_await WaitNextFrame{};
    }
    // Land on the value itself rather than on the last frame's step short of it.
    if (bar) bar->fillAmount = target;
}

Routine UITop::Star2Gold(Image* progressStar) {
    // The raw pointer is wrapped before the wait because it could not be tested afterwards. The
    // delay is `duration`, the same time the score takes to count up.
    Ref<Image> star(progressStar);
    co_await WaitSeconds(duration);
    if (star) star->sprite = Templates::PictureOf(Configure::ProgressGoldStar());
}

void UITop::ShowMoves() {
    if (Text* t = movesText.get()) t->text = std::to_string(moves);
}

void UITop::RingAtMoves() {
    if (Text* t = movesText.get()) goals::PlayEffect(Configure::RingExplosion(), &t->transform());
}

// The ring plays even when no moves are left, but the count stops at 0.
void UITop::DecreaseMoves(bool effect) {
    if (effect) RingAtMoves();
    if (moves > 0) {
        moves -= 1;
        ShowMoves();
    }
}

// Replaces the count rather than adding to it.
void UITop::Set5Moves() {
    RingAtMoves();
    moves = 5;
    ShowMoves();
}

}  // namespace crumble
