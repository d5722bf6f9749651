// What the play loop (core/) reads from the floors above it: the chosen level, the tunables, the
// lose screens and the template fields that name goal widgets, defined here so core/ includes
// nothing above itself.
#include "config/Configure.h"
#include "core/Board.h"
#include "goals/LevelEnd.h"
#include "goals/UITarget.h"
#include "goals/UITop.h"
#include "level/LevelLoader.h"
#include "platform/Input.h"
#include "platform/Templates.h"
#include "screens/AnimatedButton.h"
#include "screens/Popup.h"

namespace crumble {

// Answers the board's questions from the LevelLoader and Configure singletons, looked up on every
// call, so a changed level or setting shows at the next question. Without the singleton the
// answers fall back to 0, NONE or false. ReadLevelStart is the exception that copies: it fills the
// board's own counters, which play then runs down.
int Board::LevelRows() {
    LevelLoader* loader = LevelLoader::instance.get();
    return loader ? loader->row : 0;
}

int Board::LevelNumber() {
    LevelLoader* loader = LevelLoader::instance.get();
    return loader ? loader->level : 0;
}

int Board::LevelColumns() {
    LevelLoader* loader = LevelLoader::instance.get();
    return loader ? loader->column : 0;
}

void Board::LevelSize(int& rows, int& columns) {
    LevelLoader* loader = LevelLoader::instance.get();
    rows = loader ? loader->row : 0;
    columns = loader ? loader->column : 0;
}

// Cells lie row by row: with 9 columns, row 2 column 3 is entry 9 * 2 + 3 = 21. Only the flat
// index is checked, so j must stay below the column count; (0, 9) would read the cell of (1, 0).
ITEM_TYPE Board::LevelItemAt(int i, int j) {
    LevelLoader* loader = LevelLoader::instance.get();
    if (!loader) return ITEM_TYPE::NONE;
    const int order = loader->column * i + j;
    if (order < 0 || order >= static_cast<int>(loader->itemLayerData.size())) return ITEM_TYPE::NONE;
    return loader->itemLayerData[static_cast<std::size_t>(order)];
}

void Board::LoadLevelIfNone() {
    if (LevelLoader* loader = LevelLoader::instance.get(); loader && loader->level == 0) loader->LoadLevel(true);
}

// IsLevelCompleted wants all four counters at zero, so a slot the level does not use must come
// with amount 0. Without a loader the counters keep their values.
void Board::ReadLevelStart() {
    if (LevelLoader* loader = LevelLoader::instance.get()) {
        moveLeft = loader->moves;
        target1Left = loader->target1Amount;
        target2Left = loader->target2Amount;
        target3Left = loader->target3Amount;
        target4Left = loader->target4Amount;
    }
}

bool Board::BeginsWithFiveMoves() const {
    Configure* config = Configure::instance.get();
    return config && config->beginFiveMoves;
}

bool Board::TouchIsSwallowed() const {
    Configure* config = Configure::instance.get();
    return config && config->touchIsSwallowed;
}

bool Board::PlayIsBlocked() const { return Popup::PlayBlocked(); }

bool Board::PressIsOnAButton() const {
    const Vector3 at = Input::mousePosition();
    return AnimatedButton::At({at.x, at.y}) != nullptr;
}

double Board::SwapSeconds() const { return Configure::instance ? Configure::instance->swapTime : 0.0; }

// The threshold itself counts: at 3, a dropTime of 2 is not due, while 3 and above are.
bool Board::EncouragingPopupDue() const {
    Configure* config = Configure::instance.get();
    return config && dropTime >= config->encouragingPopup;
}

// The goals:: prefix is needed, since a bare LoseLevel here would name this method.
void Board::LoseLevel() { goals::LoseLevel(*this); }

// target1 to target4 are where CollectItemAnim lands its copies, by slot number; with one unbound,
// the copy ends where it began.
void Board::BindFields(FieldBinder& fields) {
    fields.Ref("target1", target1);
    fields.Ref("target2", target2);
    fields.Ref("target3", target3);
    fields.Ref("target4", target4);
    fields.Ref("UITarget", UITarget);
    fields.Ref("UITop", UITop);
    fields.Ref("targetPopup", targetPopup);
    fields.Ref("completedPopup", completedPopup);
    fields.Ref("winPopup", winPopup);
    fields.Ref("losePopup", losePopup);
    fields.Ref("noMatchesPopup", noMatchesPopup);
    fields.Ref("plus5MovesPopup", plus5MovesPopup);
    fields.Ref("amazingPopup", amazingPopup);
    fields.Ref("fantasticPopup", fantasticPopup);
    fields.Ref("perfectPopup", perfectPopup);
}

}  // namespace crumble
