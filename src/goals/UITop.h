// The play screen's top bar: level, score counting up, moves left, the star progress bar and the cake.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace crumble {

class Text;
class Image;

class UITop : public Component {
public:
    Ref<Text> levelText;
    Ref<Text> scoreText;
    Ref<Text> movesText;
    Ref<Image> progess;
    Ref<Image> cake;
    Ref<Image> progressStar1;
    Ref<Image> progressStar2;
    Ref<Image> progressStar3;
    float progress = 0;
    float progress1 = 0.33f;
    float progress2 = 0.66f;
    float progress3 = 1.0f;
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;
    bool greeting1 = false;
    bool greeting2 = false;
    bool greeting3 = false;
    float duration = 0.5f;
    int start = 0;
    int moves = 0;

    void BindFields(FieldBinder& fields) override;
    // Level label, score 0, moves (with the begin booster's extra moves), thresholds, empty bar.
    void Start() override;

    void UpdateScoreAmount(int score);
    void UpdateProgressBar(int score);
    Routine StartUpdateScore(int target);
    Routine StartUpdateProgress(float progress);
    Routine Star2Gold(Image* progressStar);

    void DecreaseMoves(bool effect);
    void Set5Moves();

private:
    void ShowMoves();
    void RingAtMoves();
};

}  // namespace crumble
