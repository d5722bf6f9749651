// Golden screenshots: every main screen at three phone and tablet sizes on the software renderer,
// checked from the drawing record (buttons and the board whole on screen, no text over its box)
// and written as pictures for a person to look at.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/GoogleAdsController.h"
#include "app/GameComponents.h"
#include "board/BoardCamera.h"
#include "core/Board.h"
#include "goals/LevelEndPopups.h"
#include "level/LevelLoader.h"
#include "menus/DailyRewards.h"
#include "menus/LuckySpin.h"
#include "menus/MapLevel.h"
#include "menus/MapScene.h"
#include "menus/SandboxStore.h"
#include "menus/ShopManager.h"
#include "menus/VideoReward.h"
#include "platform/App.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Sprite.h"
#include "platform/Store.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "platform/backend/headless/DrawRecord.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "progress/GameData.h"
#include "progress/Life.h"
#include "screens/AnimatedButton.h"
#include "screens/Popup.h"
#include "screens/TurnPhoneScreen.h"
#include "tutorial/Help.h"

namespace crumble {
namespace {

// Shared by both runs and never reset between sizes: Fail and the catch blocks in main add to it,
// and main turns it into the exit code.
int failures = 0;

// Reports and carries on, so one screen can list several faults and the later screens are still
// taken.
void Fail(const std::string& shot, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", shot.c_str(), what.c_str());
    ++failures;
}

std::string Describe(const Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f x %.0f)", r.x, r.y, r.width, r.height);
    return text;
}

// The slack widens the outer rectangle on every side to absorb rounding: with 1, a left edge at
// -0.8 passes against a screen starting at 0 and one at -1.2 fails. A rectangle of no size passes
// wherever its corner lies inside, so callers that need a real extent test for it themselves.
bool Inside(const Rect& inner, const Rect& outer, float slack = 1.0f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

// Whether the object lies in the map's scrolled strip (its buttons scroll off screen by design).
bool Scrolled(const GameObject* o) {
    // Starts at the object itself, so a node named Content counts as well as everything below it.
    // A null object gives false.
    for (; o; o = o->parentObject())
        if (o->name == "Content") return true;
    return false;
}

// The checks on one screen, from what the window draws now.
void Check(const std::string& shot, SdlBackend& window, bool board) {
    // Read at each call rather than passed in, because the tutorial shots resize the window
    // between checks.
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const Rect screen{0, 0, w, h};
    DrawRecord record = DrawRecord::Capture(window.textMeasure());
    int texts = 0, buttons = 0;
    for (const DrawItem& d : record.items) {
        // Sprites belong to the board, which is checked as a whole below. Items the record marks
        // as off screen are neither counted nor faulted here.
        if (d.kind == DrawItem::KIND::SPRITE || !d.onScreen || !d.object || Scrolled(d.object)) continue;
        // Only an image on the same object as the AnimatedButton counts; a picture on a child of
        // the button is not tested as a button.
        if (d.object->GetComponent<AnimatedButton>() && d.kind == DrawItem::KIND::IMAGE) {
            ++buttons;
            // A tap-anywhere backdrop covers the whole screen and more; every other button is whole.
            if (!Inside(d.screenRect, screen) && !Inside(screen, d.screenRect))
                Fail(shot, "button \"" + d.name + "\" leaves the screen " + Describe(d.screenRect));
        }
        // A text with no words or no font size has nothing to read, so it is left out of the count
        // too.
        if (d.kind == DrawItem::KIND::TEXT && !d.picture.empty() && d.fontPixels > 0) {
            ++texts;
            // The two text faults are separate and one text can raise both: this one is about the
            // words against their own box, the next about the words against the screen, which also
            // catches a box that itself hangs over the edge.
            if (!d.textFits)
                Fail(shot, "text \"" + d.picture + "\" overflows its box " + Describe(d.screenRect) + " at " +
                               std::to_string(d.fontPixels) + " px");
            if (!Inside(d.textRect, screen)) Fail(shot, "text \"" + d.picture + "\" leaves the screen");
        }
    }
    if (board) {
        // The fit component knows the board's extent in the world and the camera turns it into
        // pixels, so both are needed. If either is missing, that is a fault and the rest of the
        // board checks are skipped.
        GameObject* cameraObject = GameObject::Find("Main Camera");
        auto* fit = cameraObject ? cameraObject->GetComponent<BoardCamera>() : nullptr;
        Camera* camera = Camera::main();
        if (!fit || !camera) {
            Fail(shot, "no board camera");
        } else {
            const Rect world = fit->BoardWorldRect();
            // Two opposite corners are enough to build the screen rectangle, as long as both axes
            // keep their direction through the projection; otherwise the subtraction below would
            // give a negative size.
            const Vector3 a = camera->WorldToScreenPoint({world.x, world.y, 0});
            const Vector3 b = camera->WorldToScreenPoint({world.x + world.width, world.y + world.height, 0});
            const Rect onScreen{a.x, a.y, b.x - a.x, b.y - a.y};
            // The width test catches an empty board, whose rectangle of no size could otherwise
            // pass as inside the screen.
            if (world.width <= 0 || !Inside(onScreen, screen))
                Fail(shot, "the board leaves the screen " + Describe(onScreen));
            // A board can be whole on screen and still lie under the bars, so the free area is
            // tested on its own, with 2 pixels of slack instead of 1.
            if (!Inside(onScreen, fit->FreeScreenRect(), 2))
                Fail(shot,
                     "the board runs under the bars " + Describe(onScreen) + " in " + Describe(fit->FreeScreenRect()));
            // Pieces falling in must not show over the frame line above the top row.
            if (GameObject* bo = GameObject::Find("Board");
                Board* playBoard = bo ? bo->GetComponent<Board>() : nullptr) {
                // The clip's top may not be higher than the upper edge of the highest real tile.
                // If that tile sits at y 2.0 and its border is 0.6 away, the line is 2.6: a clip
                // top of 2.6 passes and 2.7 fails. The 0.001 only absorbs float rounding.
                const auto* clip = playBoard->GetComponent<SpriteClip>();
                // Starts far below any board so the first real tile replaces it. With no such tile
                // it stays there, and an ordinary clip top then counts as a fault.
                float line = -1e9f;
                // Missing nodes and holes in the board are passed over, so an empty cell in the
                // top row does not raise the line.
                for (const Ref<Node>& n : playBoard->nodes)
                    if (const Node* node = n.get(); node && node->tile && node->tile->type != TILE_TYPE::NONE)
                        line = std::max(line, node->tile->transform().position().y + node->tile->BorderPosition());
                if (!clip || clip->top > line + 1e-3f) Fail(shot, "falling pieces show above the board's frame");
            }
        }
    }
    // The counts are printed for good screens too: a screen that came up empty shows as 0 texts
    // here, although that alone is not a fault.
    std::printf("%-28s %3d texts, %2d buttons checked\n", shot.c_str(), texts, buttons);
}

// The engine owns the backend. The window pointer only looks into it, so it is valid no longer
// than the engine is.
struct Game {
    std::unique_ptr<Engine> engine;
    SdlBackend* window = nullptr;
};

// Advances the game in fixed steps of a sixtieth of a second without reading a clock. A time that
// is not a whole number of steps is rounded up, so 0.01 still gives one tick.
void Run(Engine& engine, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) engine.Tick(1.0 / 60);
}

// Takes the picture and checks the same moment. The size is read at the call, so after the window
// turns from 450x800 the file is named tutorial_turned_800x450.png.
void Shot(Game& g, const std::string& folder, const std::string& name, bool board = false) {
    const std::string size = std::to_string(Screen::width()) + "x" + std::to_string(Screen::height());
    const std::string file = folder + "/" + name + "_" + size + ".png";
    // The request has to come before the tick, which draws the frame that is saved; Check then
    // looks at the state that tick left behind.
    g.window->RequestScreenshot(file);
    g.engine->Tick(1.0 / 60);
    Check(name + " " + size, *g.window, board);
}

// Gives null both when no object has the name and when the object lacks the component. Most
// callers then skip their step without a fault. Popups opened from a template are looked up with
// "(Clone)" after their name.
template <class T>
T* Find(const char* name) {
    GameObject* o = GameObject::Find(name);
    return o ? o->GetComponent<T>() : nullptr;
}

// The header's numbers keep clear of the icons beside them (a text over its icon reads as a smudge).
void CheckClearOfIcons(const std::string& shot, SdlBackend& window, const char* textName,
                       std::initializer_list<const char*> icons) {
    DrawRecord record = DrawRecord::Capture(window.textMeasure());
    const DrawItem* text = record.Find(textName);
    // A missing number is a fault, while a missing icon is passed over in the loop below, since
    // nothing can overlap it.
    if (!text) return Fail(shot, std::string("no ") + textName);
    // Compares the icon with the drawn words, not with the text's box, so a box may reach under an
    // icon as long as its words do not.
    for (const char* icon : icons)
        if (const DrawItem* image = record.Find(icon); image && image->screenRect.Overlaps(text->textRect))
            Fail(shot, "\"" + text->picture + "\" runs over " + icon + " " + Describe(text->textRect));
}

// The 0.7 seconds let the closing popups play out, so they do not show in the next picture.
void CloseAll(Engine& engine) {
    for (Popup* p : Popup::OpenPopups()) p->Close();
    Run(engine, 0.7);
}

// Plays one whole session at one size, from splash to the lost level. The steps share one save and
// one engine, so their order matters: coins, lives and the opened level left by one step are what
// the next one starts from.
void Screens(int width, int height, const std::string& folder) {
    const std::filesystem::path data = std::filesystem::path(folder) / ("data-" + std::to_string(width));
    // The folder is emptied first so that coins, levels and claimed rewards saved by an earlier
    // run cannot change the pictures. It is named by width alone, so the sizes in main need
    // different widths to keep their saves apart.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    DataFolder::SetPath(data);
    // Seeded anew for each size, so that random choices start from the same point in every
    // session.
    Random::Seed(7);
    auto backend = std::make_unique<SdlBackend>("Crumble", width, height);
    Game g;
    // Taken before the move on the next line, which leaves the local pointer empty.
    g.window = backend.get();
    g.engine = std::make_unique<Engine>(std::move(backend));
    app::RegisterGameComponents();
    Templates::InstallSceneBuilder(*g.engine);
    // Sharing goes to the window backend here, which lets the win screen's step below read the
    // shared words from the clipboard.
    App::SetShareHandler([](const std::string& text) { return SdlBackend::Share(text); });
    Engine& engine = *g.engine;
    GoogleAdsController::Service();  // as the window build makes it at start

    engine.LoadScene("Splash");
    Run(engine, 1.0);
    Shot(g, folder, "splash");

    engine.LoadScene("Map");
    Run(engine, 1.5);
    Shot(g, folder, "map");
    if (auto* map = Find<MapScene>("MapScene"); map && GameData::instance) {
        // Five digits make the header's coin number wide, the hard case for the overlap checks
        // below. The save alone is not relied on to redraw the label, so it is refreshed by hand.
        GameData::instance->SavePlayerCoin(99999);
        map->UpdateCoinAmountLabel();
        Run(engine, 0.2);
        Shot(g, folder, "map_rich");
        const std::string size = std::to_string(Screen::width()) + "x" + std::to_string(Screen::height());
        CheckClearOfIcons("map_rich " + size, *g.window, "CoinText", {"Coin", "Add"});
        CheckClearOfIcons("map_rich " + size, *g.window, "StarText", {"Star"});
        CheckClearOfIcons("map_rich " + size, *g.window, "Timer", {"Heart"});
        // Back to none, because the begin-booster step further down needs a player who cannot pay.
        GameData::instance->SavePlayerCoin(0);
        map->UpdateCoinAmountLabel();
    }

    if (auto* map = Find<MapScene>("MapScene")) {
        if (GameObject* one = map->LevelChild(1))
            if (auto* button = one->GetComponent<UILevel>()) button->LevelClick();
        Run(engine, 1.0);
        Shot(g, folder, "level_popup");
        CloseAll(engine);
        if (map->shopPopup) map->shopPopup->OpenPopup();
        Run(engine, 1.0);
        Shot(g, folder, "shop");
        VideoReward::SayNoVideo();  // what the video button says when no video is loaded
        Run(engine, 1.0);
        Shot(g, folder, "shop_no_video");
        CloseAll(engine);
        // A test build's store: the shop's packs look buyable and ask before they pay.
        Store::SetProvider(std::make_unique<SandboxStore>());
        // Opened only after the provider is set, so the packs are built against the sandbox store.
        if (GameObject* shop = map->shopPopup ? map->shopPopup->OpenPopup() : nullptr) {
            Run(engine, 1.0);
            if (Transform* buy = shop->transform().Find("Product2/Buy"))
                if (auto* button = buy->gameObject().GetComponent<AnimatedButton>()) button->Press();
            Run(engine, 1.0);
            Shot(g, folder, "sandbox_store");
        }
        CloseAll(engine);
        // The first call closes the popups open at that moment; this one takes whatever is still
        // open or came up while they were closing.
        CloseAll(engine);
        // Removes the sandbox store, so the remaining screens run without a provider again.
        Store::SetProvider(nullptr);
        map->LifeButtonClick();
        Run(engine, 1.0);
        Shot(g, folder, "lives");
        CloseAll(engine);
        // At 0 lives the popup counts down to the next one.
        if (auto* bar = Find<Life>("LifeBar")) {
            for (int i = 0; i < 5; ++i) bar->ReduceLife(1);
            map->LifeButtonClick();
            Run(engine, 1.0);
            Shot(g, folder, "lives_empty");
            CloseAll(engine);
            // Gives back the five lives taken above, as the level buttons are still to be clicked.
            bar->AddLife(5);
        }
        map->SettingsButtonClick();
        Run(engine, 1.0);
        Shot(g, folder, "settings");
        CloseAll(engine);
        map->PackageButtonClick();
        Run(engine, 1.0);
        Shot(g, folder, "my_boosters");
        CloseAll(engine);
        // The opened popup is kept so that Pack1 is looked up inside it and not among all objects
        // in the scene.
        if (GameObject* offer = PopupOpener::Open("Popups/BeginBooster1Popup")) {
            Run(engine, 1.0);
            Shot(g, folder, "begin_booster");
            // No coins: the popup says so, with the numbers, before the shop opens.
            if (Transform* pack = offer->transform().Find("Pack1"))
                if (auto* button = pack->gameObject().GetComponent<AnimatedButton>()) button->Press();
            // Short on purpose: the picture has to catch the message while it is up. The full
            // second after the shot gives the shop time to open, so that it can be closed too.
            Run(engine, 0.4);
            Shot(g, folder, "begin_booster_short");
            Run(engine, 1.0);
        }
        CloseAll(engine);
        CloseAll(engine);
        // "Rate us" where no store page can open says so.
        App::SetOpenHandler([](const std::string&) { return false; });
        map->RateButtonClick();
        Run(engine, 1.0);
        Shot(g, folder, "rate_no_store");
        // The handler is global, so the refusing one is removed once the picture is taken.
        App::SetOpenHandler(nullptr);
        CloseAll(engine);
        map->DailyRewardsButtonClick();
        Run(engine, 1.0);
        Shot(g, folder, "daily");
        if (auto* daily = Find<DailyRewardsInterface>("DailyRewardsPopup(Clone)")) {
            daily->OnClaimClick();
            Run(engine, 0.5);
            Shot(g, folder, "daily_claimed");
        }
        CloseAll(engine);
        map->LuckySpinButtonClick();
        Run(engine, 1.0);
        Shot(g, folder, "spin");
        if (auto* wheel = Find<FortuneWheelManager>("LuckySpinPopup(Clone)")) {
            wheel->TurnWheelButtonClick();
            // Waits for the wheel's own spin time plus 0.6 seconds for the prize to show, so a
            // changed spin time needs no change here.
            Run(engine, FortuneWheelManager::kSpinTime + 0.6);
            Shot(g, folder, "spin_prize");
        }
        CloseAll(engine);
    } else {
        Fail("map", "no MapScene");
    }

    // The map's daily reward and spin paid coins; the play screen's story starts with none.
    if (GameData::instance) GameData::instance->SavePlayerCoin(0);
    // The begin-booster lessons: each step's hand on its own slot, the title and close in sight.
    for (int level : {10, 20, 23}) {
        if (!GameData::instance) break;
        // Saved before the map is loaded, so the scene comes up with that level opened. For 10,
        // the button of level 10 is then clicked and the picture is booster_lesson_10.
        GameData::instance->SaveOpendedLevel(level);
        engine.LoadScene("Map");
        Run(engine, 1.5);
        auto* map = Find<MapScene>("MapScene");
        GameObject* button = map ? map->LevelChild(level) : nullptr;
        if (auto* levelButton = button ? button->GetComponent<UILevel>() : nullptr) levelButton->LevelClick();
        Run(engine, 1.0);
        Shot(g, folder, "booster_lesson_" + std::to_string(level));
        CloseAll(engine);
    }
    if (GameData::instance) GameData::instance->SaveOpendedLevel(1);

    // The level is chosen directly because no play button was pressed on the way here, and before
    // the Play scene is loaded.
    if (auto* loader = LevelLoader::instance.get()) {
        loader->level = 1;
        loader->LoadLevel(false);
    }
    engine.LoadScene("Play");
    // The targets are up only briefly at the start, so they are caught at 1.2 seconds; the
    // tutorial is taken 2.3 seconds later, at about 3.5.
    Run(engine, 1.2);
    Shot(g, folder, "targets", true);
    Run(engine, 2.3);
    Shot(g, folder, "play_tutorial", true);
    // The phone turned in the middle of a step, and back: the overlay follows the board.
    if (GameObject* help = GameObject::Find("Help"); help && help->transform().childCount() > 0) {
        // Kept from before the turn, since Screen follows the window: 450x800 becomes 800x450 and
        // the second Resize needs the first pair to restore it.
        const int w = Screen::width(), h = Screen::height();
        // Step 2, the first swap's cut-out.
        if (auto* step = help->transform().GetChild(0)->gameObject().GetComponent<HelpPopup>()) step->NextButtonUp();
        Run(engine, 0.5);
        g.window->Resize(h, w);
        Run(engine, 0.5);
        Shot(g, folder, "tutorial_turned", true);
        g.window->Resize(w, h);
        Run(engine, 0.5);
        Shot(g, folder, "tutorial_turned_back", true);
    }
    if (auto* board = Find<Board>("Board")) {
        // The tutorial is still on its step, so its overlays are switched off to keep them out of
        // the popup pictures that follow.
        if (GameObject* help = GameObject::Find("Help"))
            for (int i = 0; i < help->transform().childCount(); ++i)
                help->transform().GetChild(i)->gameObject().SetActive(false);
        // The words of a long cascade and of a combo, outlined over the board.
        PopupOpener::Open("Popups/AmazingPopup");
        Run(engine, 0.5);
        Shot(g, folder, "word_amazing", true);
        CloseAll(engine);
        PopupOpener::Open("Popups/ComboPopup");
        Run(engine, 0.5);
        Shot(g, folder, "word_combo", true);
        CloseAll(engine);
        // The result is written straight into the board instead of being played. The share text
        // checked below depends on the 3 stars, and the balance check on the 130 coins.
        board->score = 5400;
        board->star = 3;
        board->starCoins = 30;
        if (GameData::instance) GameData::instance->SavePlayerCoin(130);  // the save has paid the bonus
        if (board->winPopup) board->winPopup->OpenPopup();
        Run(engine, 1.6);  // the slots filling, the confetti falling
        Shot(g, folder, "win_filling", true);
        Run(engine, 2.4);  // the stars land one by one, the coins fly in, then the buttons show
        Shot(g, folder, "win", true);
        // The 130 saved coins already include the bonus of 30, so the popup must end at 130;
        // adding the bonus again would show 160. The check waits the full 4 seconds because the
        // coins fly in late.
        if (auto* win = Find<UIWinPopup>("WinPopup(Clone)"); win && win->shownBalance() != 130)
            Fail("win", "the balance shows " + std::to_string(win->shownBalance()) + ", not 130");
        // The lose screen's steps need an empty purse: it sends the player to the shop, and makes
        // the video's 10 coins the whole balance.
        if (GameData::instance) GameData::instance->SavePlayerCoin(0);
        if (GameObject* share = GameObject::Find("Share"))
            if (auto* button = share->GetComponent<AnimatedButton>()) button->Press();
        Run(engine, 0.3);
        // SDL hands over a copy that the caller must release with SDL_free, after the last use of
        // the words in the fault message.
        if (char* copied = SDL_GetClipboardText()) {
            if (std::string(copied) != "I finished level 1 of Crumble with 3 stars!")
                Fail("win_shared", std::string("the clipboard holds \"") + copied + "\"");
            SDL_free(copied);
        }
        Shot(g, folder, "win_shared", true);
        CloseAll(engine);
        PopupOpener::Open("Popups/SingleBoosterPopup");
        Run(engine, 1.0);
        Shot(g, folder, "booster", true);
        CloseAll(engine);
        PopupOpener::Open("Popups/SettingsPopup");
        Run(engine, 1.0);
        Shot(g, folder, "pause", true);
        CloseAll(engine);
        PopupOpener::Open("Popups/AmazingPopup");
        Run(engine, 0.5);
        Shot(g, folder, "amazing", true);
        CloseAll(engine);
        board->star = 0;
        if (board->losePopup) board->losePopup->OpenPopup();
        Run(engine, 1.5);
        Shot(g, folder, "lose", true);
        // "+5 moves" with no coins: the play screen's shop, its video, and the coins landing there.
        if (auto* lose = Find<UILosePopup>("LosePopup(Clone)")) lose->KeepButtonClick();
        Run(engine, 1.0);
        Shot(g, folder, "lose_shop", true);
        if (auto* shop = Find<ShopManager>("ShopPopupPlay(Clone)")) shop->WatchVideoForCoinButtonClick();
        // The video's five seconds are skipped through, as they need no drawing.
        engine.idleSkip = true;
        // Half a second more than the video lasts. Idle skipping is turned off again before the
        // shot, which needs a drawn frame.
        engine.RunFor(5.5);
        engine.idleSkip = false;
        Shot(g, folder, "video", true);
        if (GameObject* video = GameObject::Find("HouseVideo")) GameObject::Destroy(video);  // its close button
        Run(engine, 1.5);
        Shot(g, folder, "video_notice", true);
        // The balance was 0 before the video, so exactly 10 shows that it paid once: 0 means it
        // paid nothing and 20 that it paid twice.
        if (GameData::instance && GameData::instance->playerCoin != 10)
            Fail("video_notice", "the video paid " + std::to_string(GameData::instance->playerCoin) + " coins, not 10");
        // Closes this notice alone. CloseAll would take the lose popup with it, which the next
        // picture is meant to show.
        if (Popup* notice = Find<Popup>("RewardCoinsVideoPopup(Clone)")) notice->Close();
        Run(engine, 0.7);
        Shot(g, folder, "lose_after_video", true);
    } else {
        Fail("play", "no Board");
    }
    engine.SendApplicationQuit();
    // The handler is global and would outlive this session's engine, so it is cleared before the
    // next size starts.
    App::SetShareHandler(nullptr);
}

// Sideways (844 x 390) on a phone every scene shows the request to turn it, whole and readable;
// in a desktop window of that shape the game is there instead, with no request over it.
void Sideways(const std::string& folder) {
    const int width = 844, height = 390;
    const std::filesystem::path data = std::filesystem::path(folder) / "data-sideways";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    DataFolder::SetPath(data);
    auto backend = std::make_unique<SdlBackend>("Crumble", width, height);
    Game g;
    g.window = backend.get();
    g.engine = std::make_unique<Engine>(std::move(backend));
    app::RegisterGameComponents();
    Templates::InstallSceneBuilder(*g.engine);
    GoogleAdsController::Service();
    // Set before the first scene loads, so each scene in the loop starts on what counts as a
    // phone.
    g.window->SetHandheld(true);
    for (const char* scene : {"Splash", "Map", "Play"}) {
        g.engine->LoadScene(scene);
        Run(*g.engine, 1.0);
        const std::string shot = std::string("turn_phone_") + scene;
        // Done by hand rather than through Shot, because Check would also judge the game's own
        // texts and buttons under the cover.
        g.window->RequestScreenshot(folder + "/" + shot + "_844x390.png");
        g.engine->Tick(1.0 / 60);
        TurnPhoneScreen* turn = TurnPhoneScreen::instance.get();
        if (!turn || !turn->showing()) Fail(shot, "no request to turn the phone");
        int texts = 0;
        for (const DrawItem& d : DrawRecord::Capture(g.window->textMeasure()).items) {
            bool onCover = false;
            // Climbs from the item towards the root and stops at the first node named Cover, so
            // only the words of the request are judged.
            for (const GameObject* o = d.object; o && !onCover; o = o->parentObject()) onCover = o->name == "Cover";
            if (!onCover || d.kind != DrawItem::KIND::TEXT) continue;
            ++texts;
            // Fitting the box is not enough: words shrunk below 14 pixels would fit and still be
            // too small to read.
            if (!d.textFits || d.fontPixels < 14)
                Fail(shot, "\"" + d.picture + "\" at " + std::to_string(d.fontPixels) + " px does not read");
            if (!Inside(d.textRect, {0, 0, static_cast<float>(width), static_cast<float>(height)}))
                Fail(shot, "\"" + d.picture + "\" leaves the screen");
        }
        // Without this, a cover with no text at all would pass, as the loop above would have
        // nothing to fault.
        if (texts < 2) Fail(shot, "the request has no words");
        std::printf("%-28s %3d texts checked\n", (shot + " 844x390").c_str(), texts);
    }
    // Switched in the same engine, so this also tests that the request goes away again after
    // having been shown.
    g.window->SetHandheld(false);
    for (const char* scene : {"Map", "Play"}) {
        g.engine->LoadScene(scene);
        Run(*g.engine, 1.0);
        const std::string shot = std::string("desktop_") + scene;
        g.window->RequestScreenshot(folder + "/" + shot + "_844x390.png");
        g.engine->Tick(1.0 / 60);
        TurnPhoneScreen* turn = TurnPhoneScreen::instance.get();
        // The screen object must exist and be hidden; if it is missing, that counts as a fault as
        // well.
        if (!turn || turn->showing()) Fail(shot, "a desktop window is asked to turn");
        // Hiding the request is not enough: the input must be free again too, or the game would be
        // visible but dead to touch.
        if (Engine::Current().input().blocked) Fail(shot, "the game takes no input");
        std::printf("%-28s shown\n", (shot + " 844x390").c_str());
    }
    g.engine->SendApplicationQuit();
}

}  // namespace
}  // namespace crumble

// Exits with 0 when no check failed, 1 when at least one did and 2 when the output folder was not
// given.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: golden_screens OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::filesystem::create_directories(folder);
    crumble::Log::SetEcho(false);
    const int sizes[][2] = {{450, 800}, {390, 844}, {768, 1024}, {360, 640}};
    for (auto& s : sizes) {
        // Caught for each size on its own: an exception loses the rest of that size's pictures and
        // adds one failure, but the other sizes still run.
        try {
            crumble::Screens(s[0], s[1], folder);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%dx%d: %s\n", s[0], s[1], e.what());
            ++crumble::failures;
        }
    }
    try {
        crumble::Sideways(folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "844x390: %s\n", e.what());
        ++crumble::failures;
    }
    std::printf("pictures in %s\n", folder.c_str());
    if (crumble::failures) std::fprintf(stderr, "%d layout faults\n", crumble::failures);
    // Returns 1 rather than the count, because many systems keep only the low 8 bits of an exit
    // code and 256 faults would then read as 0, a success.
    return crumble::failures ? 1 : 0;
}
